/*
 * Keeps a Logins row for the user, whose token tells which running program holds the login.
 * LoginUser writes the row and keeps its token in Global, CheckLogin compares the two and stamps
 * the time, and Logout deletes the row while the token still matches. Global.CurrentUserId must be
 * set beforehand.
 */
#include "foundation/data/Session.h"

#include "foundation/Tables.h"
#include "foundation/data/Databases.h"
#include "foundation/data/Global.h"
#include "foundation/data/Messages.h"
#include "foundation/data/Records.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"

#include <QRandomGenerator>

namespace vm::inline data {
namespace {

QString MakeSessionToken()
{
    // The number is below 10^12 and padded with zeros to 12 digits: 42 gives 000000000042.
    return QString::number(QRandomGenerator::system()->bounded(qint64{1'000'000'000'000})).rightJustified(12, '0');
}

}

bool LoginUser()
{
    try {
        bool held = false;
        RepairingDamage([&] { held = DataDb().Find(Logins::Table, {Global.CurrentUserId}).has_value(); });
        if (held && !Confirm(Msg::TakeOverLogin))
            return false;
        const QString token = MakeSessionToken();
        const QString now = GeneralDate(Now());
        // An existing row is overwritten with the new token, so the next CheckLogin of the program
        // that held it answers false.
        RepairingDamage([&] { StoreRecord(DataDb(), Logins::Table, {Global.CurrentUserId, now, token, now}); });
        // Set only after the row is stored, so a failed login leaves the former token in place.
        Global.SessionToken = token;
        return true;
    } catch (const DatabaseError& error) {
        Prompts().Show({"Velmora",
                        "LoginUser()  This process failed due to an unforseen error (" + error.Description() + ")",
                        BoxStyle::Ok});
        return false;
    }
}

bool CheckLogin()
{
    std::optional<Record> login;
    if (!Attempt(Msg::CannotOpenRecords, [&] { login = DataDb().Find(Logins::Table, {Global.CurrentUserId}); }))
        return false;
    if (!login || (*login)[Logins::SessionToken].Text() != Global.SessionToken) {
        // No row means that the login was ended; a row with another token means that it was taken
        // over.
        ShowMessage(login ? Msg::LoginTakenOver : Msg::LoginEnded);
        return false;
    }

    try {
        DataDb().Update(Logins::Table, {Global.CurrentUserId}, {{Logins::LastActivity, Now()}});
    } catch (const DatabaseError&) {
        // The stamp only informs administrators; the login stands without it.
    }
    return true;
}

void Logout()
{
    try {
        DataDb().Execute("DELETE * FROM Logins WHERE UserId = ? AND SessionToken = ?",
                         {Global.CurrentUserId, Global.SessionToken});
    } catch (const DatabaseError&) {
        // The user's next login takes the row over.
    }
}

}
