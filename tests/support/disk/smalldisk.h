// A small file system of its own for the tests of a full or a read-only disk: a tmpfs mounted on a
// temporary folder, unmounted with the object. Mounting needs root; where it is not permitted,
// mounted() is false and the test skips.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testdisk {

class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes = 4 * 1024 * 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Takes every byte that is left, with a filler file, so the next write that needs room fails.
    void fill();
    // Gives the room back.
    void unfill();
    // Remounts the disk read-only: every write, even by root, is refused.
    bool makeReadOnly();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace testdisk
