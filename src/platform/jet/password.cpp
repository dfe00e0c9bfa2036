/*
 * Makes and checks password hashes in libsodium's text form, which carries its own salt and cost,
 * so a check needs only the stored text and the password.
 */
#include "jet/password.h"

#include "vb/error.h"

#include <sodium.h>

namespace jet {
namespace {

void initSodium()
{
    // Runs once per process; sodium_init returns 1 when the library was already initialised, which
    // counts as ready.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        vb::raise(vb::err::OutOfMemory);
}

bool g_minimalCost = false;

} // namespace

void useMinimalHashCostForTests()
{
    g_minimalCost = true;
}

QString hashPassword(const QString& password, HashCost cost)
{
    initSodium();
    const QByteArray text = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const bool minimal = g_minimalCost || cost == HashCost::Minimal;
    if (crypto_pwhash_str(out, text.constData(), quint64(text.size()),
                          minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        vb::raise(vb::err::OutOfMemory);
    return QString::fromLatin1(out);
}

bool checkPassword(const QString& password, const QString& stored)
{
    initSodium();
    const QByteArray hash = stored.trimmed().toLatin1();
    // crypto_pwhash_STRBYTES includes the closing zero byte, so a text of that length or more
    // cannot be a stored form.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray text = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), text.constData(), quint64(text.size())) == 0;
}

} // namespace jet
