// Passwords kept as salted slow hashes (libsodium Argon2id), never as the text itself: the workgroup
// file's users and the start-up password in COMPANY.
#pragma once

#include <QString>

namespace jet {

// How much work a hash costs. Interactive is libsodium's cost for a password that a person chose;
// Minimal is its least cost, only for a long random secret that no guessing can reach. Checking a
// stored form reads its cost from the form itself, so both check the same way.
enum class HashCost { Interactive, Minimal };

// The stored form of a password: a fresh random salt each call, so hashing the same password twice
// gives two different texts, both of which check against it.
QString hashPassword(const QString& password, HashCost cost = HashCost::Interactive);

// Test fixtures only: hashes made from now on in this process use libsodium's minimum cost, so that
// a fixture's workgroup file checks in microseconds. The program never calls it.
void useMinimalHashCostForTests();

// Whether the password matches the stored form; false for a text that is not in the stored form.
bool checkPassword(const QString& password, const QString& stored);

} // namespace jet
