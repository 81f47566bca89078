#include "platform/mailstore/Formats.h"

/// Reads any bytes as a file of contacts, reads every property of each, changes one and writes the card again.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size)
{
    for (const vm::ItemPointer& contact : vm::ReadContacts({}, QByteArray(data, static_cast<qsizetype>(size)))) {
        if (!contact)
            continue;
        for (const vm::Property& property : vm::AllProperties())
            contact->Get(property.name);
        contact->Set("BusinessAddressCity", contact->Get("FullName"));
        contact->Content();
    }
    return 0;
}
