#pragma once

#include <array>

class ImageControl;

// The four part images in part order: right eye, left eye, nose, mouth,
// from any controller's share that holds them.
template <typename Controls>
std::array<ImageControl *, 4> partImages(const Controls &c)
{
    return { c.imgRMe, c.imgLMe, c.imgHana, c.imgKuti };
}
