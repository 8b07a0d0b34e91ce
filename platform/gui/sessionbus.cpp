#include "platform/gui/sessionbus_p.h"

#include <QDBusConnection>
#include <QGuiApplication>

#include <thread>

namespace {

// The connecting thread; joined when waited for, and at the latest when the
// program's static objects go.
struct CEarlyConnection {
    std::thread worker;
    bool bStarted = false;
    ~CEarlyConnection() {
        if (worker.joinable())
            worker.join();
    }
};

CEarlyConnection& EarlyConnection() {
    static CEarlyConnection s_connection;
    return s_connection;
}

// The platforms whose accessibility bridge talks AT-SPI over the session bus.
bool BridgeUsesSessionBus() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

} // namespace

void AfxConnectSessionBusEarly() {
    CEarlyConnection& connection = EarlyConnection();
    if (connection.bStarted || QGuiApplication::instance() == nullptr || !BridgeUsesSessionBus())
        return;
    connection.bStarted = true;
    // QDBusConnection::sessionBus() makes the process's shared connection (in
    // Qt's own bus thread) and returns once it is made; the main thread's
    // later call returns the same connection.
    connection.worker = std::thread([] { (void)QDBusConnection::sessionBus(); });
}

void AfxAwaitSessionBus() {
    CEarlyConnection& connection = EarlyConnection();
    if (connection.worker.joinable())
        connection.worker.join();
}
