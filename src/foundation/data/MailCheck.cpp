/*
 * Keeps the one registered check, which a later registration replaces, and runs it whenever
 * CheckMail is called.
 */
#include "foundation/data/MailCheck.h"

namespace vm::inline data {
namespace {

std::function<MailState()> mailCheck;

}

void RegisterMailCheck(std::function<MailState()> check)
{
    mailCheck = std::move(check);
}

MailState CheckMail()
{
    return mailCheck ? mailCheck() : MailState::NoMailbox;
}

}
