/*
 * Fills an installation with sample data of the chosen size, and exits with 2 for wrong usage, 1
 * for a failure and 0 otherwise.
 */
#include "installer/Installer.h"
#include "sample/Sample.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char* argv[])
{
    using namespace vm;

    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The size is compared exactly, so "Large" prints the usage.
    if (arguments.size() != 3 || arguments[1].isEmpty() || (arguments[2] != "small" && arguments[2] != "large")) {
        std::cerr << "Usage: vmSample FOLDER small|large\n"
                     "Fills the new installation in FOLDER with a sample office, making it first if there is none.\n";
        return 2;
    }
    const QString& folder = arguments[1];
    try {
        // FillOffice needs an installation to fill, so this step comes first. A folder that
        // already holds a database is not installed again.
        if (!installer::HoldsDatabase(folder))
            installer::Install(installer::DefaultSourceFolder(), folder);
        sample::FillOffice(folder, arguments[2] == "large" ? sample::Size::Large : sample::Size::Small);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    // Reached only when the filling succeeded, as both failure paths return earlier.
    std::cout << "Run vmSetup to give a user a password; the administrator is " << qPrintable(sample::Administrator)
              << ".\n";
}
