// The GIO awaiter: GIO always calls back from the main loop's dispatch, so the waiter resumes there.
#include "platform/GioAwait.hpp"

namespace tv {

GioAwaiter::~GioAwaiter() {
  if (cancel_ && cancelId_) cancel_->removeOnCancel(cancelId_);
}

void GioAwaiter::begin(std::coroutine_handle<> h, CancelPtr cancel) {
  waiter_ = h;
  cancellable_ = GRef<GCancellable>::adopt(g_cancellable_new());
  cancel_ = std::move(cancel);
  if (cancel_) {
    // A task already cancelled still starts its call, with a cancelled GCancellable, because only
    // the ready callback resumes the waiter.
    if (cancel_->cancelled()) g_cancellable_cancel(cancellable_.get());
    cancelId_ = cancel_->onCancel([c = cancellable_] { g_cancellable_cancel(c.get()); });
  }
  // The call holds a bare pointer to this awaiter, so it must stay in place until ready() runs.
  start_(cancellable_.get(), &GioAwaiter::ready, this);
}

void GioAwaiter::ready(GObject*, GAsyncResult* res, gpointer p) {
  auto* self = static_cast<GioAwaiter*>(p);
  self->result_ = GRef<GAsyncResult>::share(res);
  // Resuming may destroy the awaiter, so nothing may touch self afterwards.
  self->waiter_.resume();
}

GRef<GAsyncResult> GioAwaiter::await_resume() {
  if (cancel_ && cancelId_) cancel_->removeOnCancel(cancelId_);
  cancelId_ = 0;
  if (cancel_ && cancel_->cancelled()) throw Cancelled();
  return std::move(result_);
}

}  // namespace tv
