// Another Kelodge process on the same installation: this test program started again to run one
// helper test that changes a row, or holds the database's write lock until it is told to let go.
#pragma once

#include <QProcess>
#include <QString>

class OtherProcess
{
public:
    // Sets a PERSONS row's NAME and ends.
    static void changeName(std::int32_t refNo, const QString& name);

    // Takes the write lock and holds it until release() (or the object's end).
    OtherProcess();
    ~OtherProcess();
    void release();

private:
    QString m_releaseFile;
    QProcess m_process;
};

// Runs the helper side when this program was started as the other process; true when it was.
bool runAsOtherProcess();
