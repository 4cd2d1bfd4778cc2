/*
 * Shows and closes desktop notifications through a libnotify loaded on first use. Both calls take
 * the same path: check for a session bus, open a NotifySession, which loads the library and
 * initializes it, then work through the function table that Notify returns. The session is
 * declared before the notification is made, so libnotify is shut down only after the object has
 * been released and any error text copied.
 */
#include "platform/NotificationBus.h"

#include "platform/DynamicSymbol.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <libnotify/notify.h>

namespace platform {
namespace {

// libnotify and the GLib it brings (eight libraries) are loaded only when a notification is
// shown or closed, not by every start of the app.
struct Libnotify {
    // decltype takes each type from the header without calling or linking the function, so a
    // changed signature shows up when building. The pointers may be used only when `ok` is true.
    decltype(&notify_init) init = nullptr;
    decltype(&notify_uninit) uninit = nullptr;
    decltype(&notify_notification_new) notificationNew = nullptr;
    decltype(&notify_notification_set_hint) setHint = nullptr;
    decltype(&notify_notification_set_urgency) setUrgency = nullptr;
    decltype(&notify_notification_show) show = nullptr;
    decltype(&notify_notification_close) close = nullptr;
    decltype(&g_object_unref) unref = nullptr;
    decltype(&g_object_get) get = nullptr;
    decltype(&g_object_set) set = nullptr;
    decltype(&g_error_free) errorFree = nullptr;
    decltype(&g_variant_new_string) variantString = nullptr;
    bool ok = false;
};

// Loaded once and kept for the process (GLib's types cannot be unloaded).
const Libnotify& Notify() {
    // The static is filled once, even with several threads calling. A failed load is remembered as
    // well, so a library installed later is found only after a restart.
    static const Libnotify loaded = [] {
        Libnotify n;
        void* library = ::dlopen("libnotify.so.4", RTLD_LAZY | RTLD_LOCAL);
        if (library == nullptr) {
            return n;
        }
        // The GLib functions come with libnotify's own dependencies.
        n.ok = BindSymbol(library, "notify_init", n.init) &&
               BindSymbol(library, "notify_uninit", n.uninit) &&
               BindSymbol(library, "notify_notification_new", n.notificationNew) &&
               BindSymbol(library, "notify_notification_set_hint", n.setHint) &&
               BindSymbol(library, "notify_notification_set_urgency", n.setUrgency) &&
               BindSymbol(library, "notify_notification_show", n.show) &&
               BindSymbol(library, "notify_notification_close", n.close) &&
               BindSymbol(library, "g_object_unref", n.unref) &&
               BindSymbol(library, "g_object_get", n.get) &&
               BindSymbol(library, "g_object_set", n.set) &&
               BindSymbol(library, "g_error_free", n.errorFree) &&
               BindSymbol(library, "g_variant_new_string", n.variantString);
        return n;
    }();
    return loaded;
}

// libnotify keeps one global connection; take it for one call and give it back.
class NotifySession {
public:
    // The test of `ok` comes first because `init` may be null when loading failed.
    explicit NotifySession(const std::string& appName)
        : _ok(Notify().ok && Notify().init(appName.c_str())) {}
    // Only a successful init is undone; after a failed load `uninit` could be a null pointer.
    ~NotifySession() {
        if (_ok) {
            Notify().uninit();
        }
    }
    NotifySession(const NotifySession&) = delete;
    NotifySession& operator=(const NotifySession&) = delete;
    bool Ok() const { return _ok; }

private:
    bool _ok;
};

// Takes ownership of the error: the message is copied before the free, and the fallback is used
// when there is no error or it has no message.
std::string TakeError(GError* error, const char* fallback) {
    std::string text = error != nullptr && error->message != nullptr ? error->message : fallback;
    if (error != nullptr) {
        Notify().errorFree(error);
    }
    return text;
}

} // namespace

bool SessionBusAvailable() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // A set address is taken at its word, with no attempt to connect; a stale one fails later, in
    // the call that uses it.
    if (address != nullptr && *address != '\0') {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        return false;
    }
    std::error_code ec;
    // With the error code a missing or unreadable path gives false instead of throwing.
    return std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", ec);
}

engine::Result<unsigned> PostNotification(const BusNotification& notification) {
    if (!SessionBusAvailable()) {
        return engine::Error{"no session bus"};
    }
    NotifySession session(notification.AppName);
    if (!session.Ok()) {
        return engine::Error{Notify().ok ? "libnotify could not start"
                                         : "libnotify (libnotify.so.4) cannot be loaded"};
    }
    const Libnotify& n = Notify();
    NotifyNotification* shown =
        n.notificationNew(notification.Summary.c_str(), notification.Body.c_str(),
                          notification.AppIcon.empty() ? nullptr : notification.AppIcon.c_str());
    if (!notification.ImagePath.empty()) {
        // The new variant has a floating reference, which the hint takes over, so it is not
        // released here.
        n.setHint(shown, "image-path", n.variantString(notification.ImagePath.c_str()));
    }
    n.setUrgency(shown, NOTIFY_URGENCY_NORMAL);
    GError* error = nullptr;
    if (!n.show(shown, &error)) {
        n.unref(shown);
        return engine::Error{TakeError(error, "the notification server refused it")};
    }
    gint id = 0;
    // The id is read after a successful show, since the server assigns it then, and before the
    // unref, which may destroy the object. The closing null ends the property list.
    n.get(shown, "id", &id, nullptr);
    n.unref(shown);
    return static_cast<unsigned>(id);
}

engine::Result<bool> CloseNotification(unsigned id) {
    if (!SessionBusAvailable()) {
        return engine::Error{"no session bus"};
    }
    NotifySession session("Selvanor");
    if (!session.Ok()) {
        return engine::Error{Notify().ok ? "libnotify could not start"
                                         : "libnotify (libnotify.so.4) cannot be loaded"};
    }
    const Libnotify& n = Notify();
    // Closing needs a notification object, but the caller has just a number. A blank one is made
    // and given the id, so the close request names the notification already on the screen.
    NotifyNotification* shown = n.notificationNew("", nullptr, nullptr);
    // The property is a gint, and a variable argument list converts nothing to fit, so the cast
    // supplies the exact type.
    n.set(shown, "id", static_cast<gint>(id), nullptr);
    GError* error = nullptr;
    const bool closed = n.close(shown, &error);
    // The object can go before the result is examined, because the error is a separate allocation
    // that TakeError frees.
    n.unref(shown);
    if (!closed) {
        return engine::Error{TakeError(error, "the notification server did not close it")};
    }
    return true;
}

} // namespace platform
