/*
 * Mounts a tmpfs of the given size over a temporary folder, then fills, empties or remounts it
 * through that folder's path.
 */
#include "disk/smalldisk.h"

#include <QFile>
#include <sys/mount.h>

namespace testdisk {
namespace {

const char* const fillerName = ".filler";

} // namespace

SmallDisk::SmallDisk(qint64 bytes)
{
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    m_mounted = m_dir.isValid() &&
                ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // Only a mount that succeeded is undone, and MNT_DETACH takes it off the folder even while a
    // file on it is still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

void SmallDisk::fill()
{
    QFile filler(filePath(QString::fromLatin1(fillerName)));
    // Unbuffered, so a write that finds no room fails in the loop itself and not later at a flush.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, '\0');
    while (filler.write(block) == block.size()) {
    }
    // Whatever is left is smaller than a block.
    while (filler.write(block.constData(), 1) == 1) {
    }
}

void SmallDisk::unfill()
{
    QFile::remove(filePath(QString::fromLatin1(fillerName)));
}

bool SmallDisk::makeReadOnly()
{
    return m_mounted && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                                MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

} // namespace testdisk
