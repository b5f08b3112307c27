#pragma once

#include <QString>

// A module file is looked at before it is opened: the system maps a module's
// segments straight from the file, so a module cut short (a broken copy, a
// full disk during an update) ends the game with a bus error the moment a
// missing page is touched, long after opening it seemed to work.
namespace ModuleFile {

// True when every segment the file asks to be mapped lies inside it. A
// file too short for its own headers, or one that is no module of this
// system's kind, is refused with the reason in *why (in English). On systems
// whose modules are not ELF files the check is left to the system.
bool isWhole(const QString &path, QString *why);

}
