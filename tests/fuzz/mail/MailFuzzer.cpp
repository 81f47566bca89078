#include "platform/mailstore/Mime.h"
#include "platform/mailstore/Properties.h"

/// Reads any bytes as an internet message: its headers, people, text and attachments, then changes its text and writes
/// it again.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size)
{
    auto message = vm::MimeMessage::Parse(QByteArray(data, static_cast<qsizetype>(size)));
    if (!message)
        return 0;
    for (const char* header : {"Subject", "Date", "Content-Type", "Thread-Topic"})
        message->Header(header);
    for (const char* people : {"From", "To", "Cc"})
        message->People(people);
    message->Time("Date");
    const QString body = message->Body();
    message->Attachments();
    message->SetBody(body + "\nmore");
    message->Bytes();
    return 0;
}
