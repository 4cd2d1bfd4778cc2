#include "platform/NotificationBus.h"

#include <cstdlib>
#include <filesystem>
#include <libnotify/notify.h>

namespace platform {
namespace {

// libnotify keeps one global connection; take it for one call and give it back.
class NotifySession {
public:
    explicit NotifySession(const std::string& appName) : _ok(notify_init(appName.c_str())) {}
    ~NotifySession() {
        if (_ok) {
            notify_uninit();
        }
    }
    NotifySession(const NotifySession&) = delete;
    NotifySession& operator=(const NotifySession&) = delete;
    bool Ok() const { return _ok; }

private:
    bool _ok;
};

std::string TakeError(GError* error, const char* fallback) {
    std::string text = error != nullptr && error->message != nullptr ? error->message : fallback;
    if (error != nullptr) {
        g_error_free(error);
    }
    return text;
}

} // namespace

bool SessionBusAvailable() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        return false;
    }
    std::error_code ec;
    return std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", ec);
}

engine::Result<unsigned> PostNotification(const BusNotification& notification) {
    if (!SessionBusAvailable()) {
        return engine::Error{"no session bus"};
    }
    NotifySession session(notification.AppName);
    if (!session.Ok()) {
        return engine::Error{"libnotify could not start"};
    }
    NotifyNotification* shown = notify_notification_new(
        notification.Summary.c_str(), notification.Body.c_str(),
        notification.AppIcon.empty() ? nullptr : notification.AppIcon.c_str());
    if (!notification.ImagePath.empty()) {
        notify_notification_set_hint(shown, "image-path",
                                     g_variant_new_string(notification.ImagePath.c_str()));
    }
    notify_notification_set_urgency(shown, NOTIFY_URGENCY_NORMAL);
    GError* error = nullptr;
    if (!notify_notification_show(shown, &error)) {
        g_object_unref(shown);
        return engine::Error{TakeError(error, "the notification server refused it")};
    }
    gint id = 0;
    g_object_get(shown, "id", &id, nullptr);
    g_object_unref(shown);
    return static_cast<unsigned>(id);
}

engine::Result<bool> CloseNotification(unsigned id) {
    if (!SessionBusAvailable()) {
        return engine::Error{"no session bus"};
    }
    NotifySession session("Selvanor");
    if (!session.Ok()) {
        return engine::Error{"libnotify could not start"};
    }
    NotifyNotification* shown = notify_notification_new("", nullptr, nullptr);
    g_object_set(shown, "id", static_cast<gint>(id), nullptr);
    GError* error = nullptr;
    const bool closed = notify_notification_close(shown, &error);
    g_object_unref(shown);
    if (!closed) {
        return engine::Error{TakeError(error, "the notification server did not close it")};
    }
    return true;
}

} // namespace platform
