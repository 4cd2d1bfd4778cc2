#pragma once
// Desktop notifications on the session bus (org.freedesktop.Notifications), through libnotify.
// Without a session bus nothing is attempted: the calls say so instead of starting one.

#include "engine/Result.h"

#include <string>

namespace platform {

struct BusNotification {
    std::string AppName = "Selvanor";
    std::string Summary;
    std::string Body;
    std::string AppIcon;   // a file path or an icon name; may be empty
    std::string ImagePath; // the large picture, a file path; may be empty
};

// Whether a session bus can be reached without starting one.
bool SessionBusAvailable();

// Shows the notification; the server's id of it.
engine::Result<unsigned> PostNotification(const BusNotification& notification);
// Takes a notification off the screen (an id the server no longer knows is no error).
engine::Result<bool> CloseNotification(unsigned id);

} // namespace platform
