#pragma once

#include <QString>

// A believable office for benchmarks and screenshots: a firm that sells and services office equipment.
namespace vm::sample {

/// The large office has 100,000 accounts and 1,000,000 activities; the small one a hundredth of that.
enum class Size { Small, Large };

/// An administrator with billing access.
inline const QString Administrator = QStringLiteral("awright");
/// A user who sees only his own rows, among them those of `KnownAccount`.
inline const QString WorkflowUser = QStringLiteral("dpatel");
/// An account with as many related rows in both sizes, as the current week has.
inline const QString KnownAccount = QStringLiteral("Harbour Lane Studios");
inline const QString KnownTelephone = QStringLiteral("020 7946 0321");
inline const QString KnownEmailAddress = QStringLiteral("hello@harbour-lane.example");
/// The first contact of `KnownAccount`.
inline const QString KnownContact = QStringLiteral("Imogen Hartley");
/// The lowest number of each kind of document; the others follow without gaps.
inline constexpr int FirstNumber = 1001;

/// Fills the installation in `folder`, as one write. The same day gives the same rows, but for the passwords, which
/// nobody knows until vmSetup sets one. Throws for an installation that already has accounts.
void FillOffice(const QString& folder, Size size);

}
