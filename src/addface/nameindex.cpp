/*
 * Copies the names into a hash set; repeated names merge.
 */
#include "addface/nameindex.h"

NameIndex::NameIndex(const QStringList &names)
{
    m_names.reserve(names.size());
    for (const QString &name : names)
        m_names.insert(name);
}
