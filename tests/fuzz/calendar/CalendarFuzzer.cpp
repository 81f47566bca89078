#include "platform/mailstore/Formats.h"

/// Reads any bytes as a calendar file of each kind of folder, reads every property of each item, changes its times
/// and writes the file again.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size)
{
    const QByteArray bytes(data, static_cast<qsizetype>(size));
    for (const vm::ItemType folder : {vm::ItemType::Appointment, vm::ItemType::Task, vm::ItemType::Journal}) {
        try {
            for (const vm::ItemPointer& entry : vm::ReadCalendar({}, bytes, folder)) {
                for (const vm::Property& property : vm::AllProperties())
                    entry->Get(property.name);
                entry->Set("Start", "24/12/2030");
                entry->Set("Subject", entry->Get("Subject") + ' ');
                entry->Content();
            }
        } catch (const vm::MailError&) {
            // A damaged file is one that the reader refuses, which is the reader doing its job.
        }
    }
    return 0;
}
