// Opens the score store's key for writing, which takes the writers' lock,
// says "held", and keeps it until it is killed.

#include "key_value_store.h"

#include <QCoreApplication>

#include <cstdio>
#include <thread>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const auto store = mv::KeyValueStore::doUtilizador(mv::KeyValueStore::Access::Write);
    if (!store->OpenKey(QStringLiteral("Software\\Morvik\\Morvik Vexilaris2\\"), true))
        return 1;
    std::fprintf(stdout, "held\n");
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
