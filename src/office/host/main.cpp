// vmOfficeHost: hands a file to the filing class, as an office program would hand over its current item.
//
//     vmOfficeHost FILE                     files a message, document or workbook
//     vmOfficeHost --register [LIBRARY]     registers the filing class; by default the library beside this program
//     vmOfficeHost --unregister [LIBRARY]
#include "platform/components/Registry.h"

#include <QFileInfo>

#include <dlfcn.h>

#include <cstdio>

namespace {

using namespace vm;

enum class Method { SaveMessage, SaveDocument, SaveSpreadsheet };

/// A mail file, as a mail program or Maildir keeps it; a workbook by its extension; anything else as a document.
Method MethodFor(const QFileInfo& file)
{
    const QString suffix = file.suffix().toLower();
    const QString folder = file.absoluteDir().dirName();
    if (suffix == "eml" || suffix == "msg" || folder == "cur" || folder == "new")
        return Method::SaveMessage;
    if (QStringList{"xls", "xlsx", "xlsm", "ods", "fods", "csv"}.contains(suffix))
        return Method::SaveSpreadsheet;
    return Method::SaveDocument;
}

int Fail(const QString& text)
{
    std::fprintf(stderr, "vmOfficeHost: %s\n", qPrintable(text));
    return EXIT_FAILURE;
}

QString LibraryBesideProgram()
{
    const QFileInfo program(QFileInfo("/proc/self/exe").canonicalFilePath());
    return program.absoluteDir().filePath("../lib/libvmOffice.so");
}

/// Runs a registration entry point of the library.
int RunEntryPoint(const QString& library, const char* name)
{
    void* handle = dlopen(QFile::encodeName(QFileInfo(library).absoluteFilePath()), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return Fail(QString("%1 cannot be loaded: %2").arg(library, dlerror()));
    auto* entryPoint = reinterpret_cast<ServerEntryPoint*>(dlsym(handle, name));
    if (!entryPoint)
        return Fail(QString("%1 has no entry point %2.").arg(library, name));
    if (!entryPoint())
        return Fail(QString("%1 of %2 failed.").arg(name, library));
    return EXIT_SUCCESS;
}

int File(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return Fail(QString("There is no file %1.").arg(path));
    try {
        const auto office = CreateObject<_vmOffice>();
        const QByteArray item = QFile::encodeName(file.absoluteFilePath());
        switch (MethodFor(file)) {
        case Method::SaveMessage:
            office->SaveMessage(item);
            break;
        case Method::SaveDocument:
            office->SaveDocument(item);
            break;
        case Method::SaveSpreadsheet:
            office->SaveSpreadsheet(item);
            break;
        }
        return EXIT_SUCCESS;
    } catch (const ComponentError& error) {
        return Fail(error.Text());
    }
}

}

int main(int argc, char** argv)
{
    // Like any office program, this host has no Qt application of its own: the library brings what it needs.
    const QStringList arguments = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list += QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (arguments.size() == 1 && !arguments[0].startsWith("--"))
        return File(arguments[0]);
    if (!arguments.isEmpty() && arguments.size() <= 2 &&
        (arguments[0] == "--register" || arguments[0] == "--unregister"))
        return RunEntryPoint(arguments.value(1, LibraryBesideProgram()),
                             arguments[0] == "--register" ? "DllRegisterServer" : "DllUnregisterServer");
    std::fprintf(stderr, "usage: vmOfficeHost FILE\n       vmOfficeHost --register|--unregister [LIBRARY]\n");
    return 2;
}
