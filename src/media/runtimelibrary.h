#pragma once

#include <QLibrary>

#include <initializer_list>

// A shared library opened by the first of its names that loads, and kept
// loaded for the rest of the run.
class RuntimeLibrary
{
public:
    RuntimeLibrary(std::initializer_list<const char *> names)
    {
        for (const char *name : names) {
            m_library.setFileName(QString::fromLatin1(name));
            if (m_library.load())
                return;
        }
    }

    bool isLoaded() const { return m_library.isLoaded(); }

    template<typename F>
    bool resolve(F &slot, const char *symbol)
    {
        slot = isLoaded() ? reinterpret_cast<F>(m_library.resolve(symbol)) : nullptr;
        return slot != nullptr;
    }

private:
    QLibrary m_library;
};
