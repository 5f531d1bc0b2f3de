// The main window's page selection, held by the root view and bound to the sidebar, its settings
// button and the pages that switch pages: one optional section with a change signal.
#pragma once

#include <optional>

#include <sigc++/signal.h>

#include "views/shell/model/SidebarModel.hpp"

namespace tv::app {

class Selection {
public:
  std::optional<SidebarSection> get() const { return value_; }
  // Announced only when the value really changes.
  void set(std::optional<SidebarSection> value) {
    if (value == value_) return;
    value_ = value;
    changed_.emit();
  }
  sigc::signal<void()>& signalChanged() { return changed_; }

private:
  std::optional<SidebarSection> value_ = SidebarSection::dashboard;
  sigc::signal<void()> changed_;
};

}  // namespace tv::app
