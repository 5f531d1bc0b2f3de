// The brand panel is fixed text on the panel colour; the steps follow the state.
#include "views/onboarding/OnboardingView.hpp"

#include "platform/ui/Appearance.hpp"

namespace tv::ui {

namespace {

constexpr int kBrandWidth = 330;

// The label is managed, so the container it is appended to takes it over. The width of one
// character lets the text wrap to its panel instead of setting the panel's width.
Gtk::Label* label(std::string_view text, const char* cssClass) {
  auto* l = Gtk::make_managed<Gtk::Label>(std::string(text));
  l->add_css_class(cssClass);
  l->set_xalign(0);
  l->set_wrap(true);
  l->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  l->set_max_width_chars(1);
  return l;
}

Gtk::Box* spacer(bool vertical) {
  auto* b = Gtk::make_managed<Gtk::Box>();
  if (vertical) {
    b->set_vexpand(true);
  } else {
    b->set_hexpand(true);
  }
  return b;
}

}  // namespace

// The panels are built before anything is followed, because `sync` dereferences all three entries
// of `steps_`. The closing `syncNow` gives the cards their first texts and states, which their
// constructors leave unset.
OnboardingView::OnboardingView(AppState& state, LoginControl& login)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 0), state_(state), login_(login) {
  add_css_class("tl-onboarding");
  buildBrandPanel();
  buildStepsPanel();
  append(brand_);
  append(stepsClamp_);
  follow_.follow(state_.signalSearches()).follow(login_.signalLoginWindowOpen()).follow(Appearance::signalChanged());
  follow_.syncNow();
}

OnboardingView::~OnboardingView() {
  // Following ends first, so that no sync is asked for while the view is being taken apart.
  follow_.stop();
  // The clamp is no gtkmm container: it lets go of the column before the column goes.
  stepsClamp_.setChild(nullptr);
}

void OnboardingView::buildBrandPanel() {
  brand_.add_css_class("tl-brand-panel");
  // Only the width is fixed; -1 leaves the height to the content.
  brand_.set_size_request(kBrandWidth, -1);
  brand_.set_hexpand(false);

  auto* logo = Gtk::make_managed<Gtk::Box>();
  logo->add_css_class("tl-brand-logo");
  logo->set_size_request(44, 44);
  logo->set_halign(Gtk::Align::START);
  auto* glyph = Gtk::make_managed<Gtk::Label>(std::string(Onboarding::kLogoGlyph));
  glyph->add_css_class("tl-brand-glyph");
  // The logo box lays its child out from the start edge, so the glyph must take the full width
  // before centring has an effect.
  glyph->set_hexpand(true);
  glyph->set_halign(Gtk::Align::CENTER);
  logo->append(*glyph);

  auto* accent = label(Onboarding::kHeadlineAccent, "tl-brand-headline");
  accent->add_css_class("tl-brand-accent");
  accent->set_margin_top(4);
  auto* explanation = label(Onboarding::kExplanation, "tl-brand-explanation");
  explanation->set_margin_top(12);

  auto* sample = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 7);
  sample->add_css_class("tl-brand-sample");
  auto* caption = label(Onboarding::kSampleCaption, "tl-brand-sample-caption");
  sample->append(*caption);
  sample->append(*label(Onboarding::kSampleRoute, "tl-brand-sample-route"));
  sample->append(*label(Onboarding::kSampleFare, "tl-brand-sample-fare"));

  brand_.append(*logo);
  // This spacer and the one after the explanation share the spare height, which keeps the headline
  // block between the logo at the top and the sample at the bottom.
  brand_.append(*spacer(true));
  brand_.append(*label(Onboarding::kHeadline, "tl-brand-headline"));
  brand_.append(*accent);
  brand_.append(*explanation);
  brand_.append(*spacer(true));
  brand_.append(*sample);
}

void OnboardingView::buildStepsPanel() {
  stepsColumn_.add_css_class("tl-steps-panel");
  stepsColumn_.set_vexpand(true);
  stepsClamp_.set_hexpand(true);
  stepsClamp_.set_vexpand(true);

  auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
  header->append(*label(Onboarding::kHeader, "tl-steps-title"));
  auto* sub = label(Onboarding::kSubheader, "tl-steps-subtitle");
  sub->add_css_class("tl-secondary");
  header->append(*sub);
  stepsColumn_.append(*header);

  loginButton_.set_label(std::string(Onboarding::kLoginButton));
  loginButton_.add_css_class("tl-brand-prominent");
  loginButton_.signal_clicked().connect(sigc::mem_fun(*this, &OnboardingView::openLogin));
  // The buttons are stored by preset index, so `presetButtons_` needs as many places as `kPresets`
  // has entries; both hold two. The handler captures the index by value because the loop variable
  // is gone when the click comes.
  for (std::size_t i = 0; i < Onboarding::kPresets.size(); ++i) {
    auto* b = Gtk::make_managed<Gtk::Button>(std::string(Onboarding::kPresets[i].label));
    b->add_css_class("tl-preset-button");
    b->signal_clicked().connect([this, i] { addPreset(i); });
    presetButtons_[i] = b;
    presetRow_.append(*b);
  }
  presetRow_.set_valign(Gtk::Align::CENTER);

  // The steps keep plain pointers to these controls. `steps_` is declared after `loginButton_` and
  // `presetRow_`, so it is destroyed before them; keep that order in the class.
  steps_[0] = std::make_unique<OnboardingStep>(&loginButton_);
  steps_[1] = std::make_unique<OnboardingStep>(&presetRow_);
  // The third step is done from the start and never active, so controls given to it would never
  // show.
  steps_[2] = std::make_unique<OnboardingStep>(nullptr);
  for (auto& s : steps_) stepsColumn_.append(*s);

  // The spacer takes the spare height and pushes the footer to the bottom of the column.
  stepsColumn_.append(*spacer(true));
  auto* footer = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
  startButton_.set_label(std::string(Onboarding::kStartButton));
  startButton_.add_css_class("tl-start-button");
  startButton_.set_halign(Gtk::Align::START);
  // The button is never disabled by `sync`: the onboarding can be finished whatever the steps
  // show.
  startButton_.signal_clicked().connect([this] { state_.finishOnboarding(); });
  footer->append(startButton_);
  stepsColumn_.append(*footer);
  stepsClamp_.setChild(&stepsColumn_);
}

// The flag first: the window's own signal may come while openLogin() runs.
void OnboardingView::openLogin() {
  loginOpened_ = true;
  login_.openLogin();
  // The flag has no signal of its own, so this asks for the sync that takes it into account.
  follow_.schedule();
}

void OnboardingView::addPreset(std::size_t i) {
  const auto& p = Onboarding::kPresets[i];
  // The preset's dates are counted from the moment of the click, not from when the view was built.
  state_.addSearchAndRun(Onboarding::presetSearch(p.name, p.origin, p.dests, dateNow()));
}

void OnboardingView::sync() {
  // With no watchers, the first two steps go from active and upcoming, through an open login
  // window that changes nothing, to done and active once it closes. The flag starts false in each
  // new view, so with a stored watcher step 2 can be done while step 1 is still active.
  const auto steps = Onboarding::steps(loginOpened_, login_.isLoginWindowOpen(), state_.searches().size());
  for (std::size_t i = 0; i < steps.size(); ++i) steps_[i]->sync(steps[i]);
}

}  // namespace tv::ui
