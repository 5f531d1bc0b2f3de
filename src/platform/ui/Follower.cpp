// One idle source at a time, above the toolkit's layout and drawing priority.
#include "platform/ui/Follower.hpp"

namespace tv::ui {

Follower::Follower(std::function<void()> sync) : sync_(std::move(sync)) {}

Follower::~Follower() { stop(); }

void Follower::schedule() {
  if (source_) return;
  // GTK lays out and draws at G_PRIORITY_HIGH_IDLE + 10 and + 20: a pass at G_PRIORITY_HIGH_IDLE
  // lands in the frame that follows the signals.
  source_ = g_idle_add_full(G_PRIORITY_HIGH_IDLE, &Follower::run, this, nullptr);
}

gboolean Follower::run(gpointer p) {
  auto* self = static_cast<Follower*>(p);
  self->source_ = 0;
  if (self->sync_) self->sync_();
  return G_SOURCE_REMOVE;
}

void Follower::syncNow() {
  if (source_) g_source_remove(source_);
  source_ = 0;
  if (sync_) sync_();
}

void Follower::stop() {
  for (auto& c : connections_) c.disconnect();
  connections_.clear();
  if (source_) g_source_remove(source_);
  source_ = 0;
}

}  // namespace tv::ui
