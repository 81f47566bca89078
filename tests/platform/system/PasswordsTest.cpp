/*
 * Checks that a password is stored as a freshly salted PBKDF2 hash, and that matching also takes
 * hashes with other parameters and plain stored text.
 */
#include "platform/system/Passwords.h"

namespace vm {

TEST(Passwords, AreStoredAsSaltedHashes)
{
    const QString stored = HashPassword("Sésame");
    EXPECT_THAT(stored.toStdString(), testing::MatchesRegex(R"(pbkdf2-sha256\$600000\$[0-9a-f]{32}\$[0-9a-f]{64})"));
    EXPECT_NE(HashPassword("Sésame"), stored);
    EXPECT_TRUE(PasswordMatches(stored, "Sésame"));
    EXPECT_FALSE(PasswordMatches(stored, "sésame"));
    EXPECT_FALSE(PasswordMatches(stored, stored));
}

TEST(Passwords, HashesOfOtherWritersAndOlderPlainPasswordsAreAccepted)
{
    // Ten rounds and a salt in upper-case hex, unlike HashPassword's own output, so both must come
    // from the stored text.
    EXPECT_TRUE(PasswordMatches("pbkdf2-sha256$10$000102030405060708090A0B0C0D0E0F$"
                                "059055fcee824481be7322d9785bcd986d903641da2ea6ad952e18f6ca0c07d3",
                                "Sésame"));
    EXPECT_TRUE(PasswordMatches("secret", "secret"));
    EXPECT_FALSE(PasswordMatches("secret", "Secret"));
    EXPECT_TRUE(PasswordMatches({}, ""));
}

}
