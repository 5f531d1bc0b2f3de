// The path of a notification to the desktop: a GIO notification through the application, its body
// escaped when the server that will show it reads markup.
#pragma once

#include <string>

typedef struct _GApplication GApplication;

namespace tv::notifychannel {

// The application to send through; null means GIO's default application (the first one created).
// The pointer is not owned. Setting it forgets what was learnt about the notification server.
void setApplication(GApplication* app);

// Hands one notification to the desktop without waiting: a fresh identifier each time, so none
// replaces another. Nothing is sent while there is no registered application. The first send (and
// the first after the server changed) waits for the server's capabilities; sends keep their order.
void send(std::string title, std::string body);

}  // namespace tv::notifychannel
