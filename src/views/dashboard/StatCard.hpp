// StatCard: one of the dashboard's three summary tiles: its symbol in a tinted square, title, value
// and sub-text, and a chevron; the whole card is one button, with an accent border under the pointer.
#pragma once

#include <functional>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include "views/dashboard/model/DashboardModel.hpp"

namespace tv::ui {

class StatCard : public Gtk::Button {
public:
  explicit StatCard(std::function<void()> action);
  ~StatCard() override;

  // Idempotent; also repaints the tints for the style in use.
  void sync(const Dashboard::StatCardContent& c);

  bool hovering() const { return hovering_; }
  Gtk::Label& title() { return title_; }
  Gtk::Label& value() { return value_; }
  Gtk::Label& sub() { return sub_; }
  Gtk::Image& chevron() { return *chevron_; }
  Gtk::Widget& card() { return card_; }
  Gtk::Widget& iconSquare() { return square_; }

private:
  void hover(bool on);
  void paint();

  Gtk::Box card_{Gtk::Orientation::HORIZONTAL, 14};
  Gtk::Box square_;
  Gtk::Image* icon_ = nullptr;
  std::string iconSymbol_;
  Gtk::Box texts_{Gtk::Orientation::VERTICAL, 1};
  Gtk::Label title_;
  Gtk::Box valueRow_{Gtk::Orientation::HORIZONTAL, 5};
  Gtk::Label value_;
  Gtk::Label sub_;
  Gtk::Box spacer_;
  Gtk::Image* chevron_ = nullptr;
  bool accent_ = false;
  bool hovering_ = false;
  sigc::connection enter_, leave_;
};

}  // namespace tv::ui
