/*
 * Makes an installation in the folder given on the command line, and exits with 2 for wrong usage,
 * 1 for a failure and 0 otherwise.
 */
#include "installer/Installer.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // A leading dash is taken for an option, so "--help" prints the usage and creates no folder of
    // that name.
    if (arguments.size() != 2 || arguments[1].isEmpty() || arguments[1].startsWith('-')) {
        std::cerr << "Usage: vmInstall FOLDER\nMakes a new Velmora installation in FOLDER.\n";
        return 2;
    }
    try {
        vm::installer::Install(vm::installer::DefaultSourceFolder(), arguments[1]);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
