// The frame every page of this kind shares: scroll view, clamp, padded column.
#include "views/watchers/WatchersPage.hpp"

#include "views/tl/Look.hpp"

namespace tv::ui {

namespace {
constexpr int kPadding = 22;
}

WatchersPage::WatchersPage(AppState& state, Worker& worker)
    : dialogs_(state, *this), section_(state, worker, dialogs_) {
  tlPage(*this);
  add_css_class("tl-watchers-page");
  column_.set_margin(kPadding);
  column_.append(section_);
  clamp_.setChild(&column_);
  set_child(clamp_);
}

WatchersPage::~WatchersPage() {
  // The column and the section are members: take them out of the frame before they go.
  column_.remove(section_);
  clamp_.setChild(nullptr);
  unset_child();
}

}  // namespace tv::ui
