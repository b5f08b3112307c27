#pragma once

#include "forms/maincontrols.h"

#include <array>

// The four part images in part order: right eye, left eye, nose, mouth.
inline std::array<ImageControl *, 4> partImages(const MainControls &c)
{
    return { c.imgRMe, c.imgLMe, c.imgHana, c.imgKuti };
}
