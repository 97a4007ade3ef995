#include "platform/x11/x11_clipboard_service.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xfixes.h>

#include <atomic>
#include <future>
#include <utility>

#include "platform/qt/qt_clipboard_service.h"
#include "platform/qt/qt_text.h"
#include "platform/x11/x11_selection_reader.h"
#include "platform/x11/xcb_util.h"

namespace tavrin::platform::x11 {

namespace {

// A reader on a connection of the calling thread, made on its first read.
SelectionReader* thread_reader() {
  struct PerThread {
    Connection connection = connect_display();
    std::unique_ptr<SelectionReader> reader =
        connection ? std::make_unique<SelectionReader>(connection.get()) : nullptr;
    ~PerThread() { reader.reset(); }  // before its connection
  };
  thread_local PerThread mine;
  return mine.reader.get();
}

}  // namespace

struct X11ClipboardService::Handlers {
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<ChangeHandler> handler;
    std::shared_ptr<std::atomic<bool>> active;
  };

  std::mutex list_mutex;
  std::uint64_t next_id = 1;
  std::vector<Entry> list;
  // Held while handlers run: an ending subscription waits on it, so no handler of it runs
  // once it has ended. Never held together with list_mutex.
  std::mutex delivery_mutex;

  void deliver(const std::optional<std::string>& text) {
    std::vector<Entry> now;
    {
      std::lock_guard lock(list_mutex);
      now = list;
    }
    std::lock_guard delivering(delivery_mutex);
    for (const auto& entry : now) {
      if (entry.active->load()) (*entry.handler)(text);
    }
  }
};

// The listener thread: its own connection, XFixes owner-change events, one read per change.
struct X11ClipboardService::Listener {
  // Returns once the server sends the listener every change from now on (or it cannot run):
  // a change right after subscribing is not missed.
  explicit Listener(X11ClipboardService& service)
      : service(service), wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), thread([this] { run(); }) {
    listening.get_future().wait();
  }

  ~Listener() {
    const uint64_t one = 1;
    if (wake >= 0) (void)!::write(wake, &one, sizeof one);
    thread.join();
    if (wake >= 0) ::close(wake);
  }

  void run() {
    struct Ready {
      std::promise<void>& promise;
      bool sent = false;
      void send() {
        if (!std::exchange(sent, true)) promise.set_value();
      }
      ~Ready() { send(); }
    } ready{listening};
    Connection connection = connect_display();
    if (!connection || wake < 0) return;
    xcb_connection_t* c = connection.get();
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present) return;
    Reply<xcb_xfixes_query_version_reply_t> version(
        xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
    if (!version) return;
    SelectionReader reader(c, {}, wake);
    xcb_xfixes_select_selection_input(c, reader.window(), reader.clipboard_atom(),
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
    // Answered once the server has taken the selection above.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    ready.send();
    const uint8_t owner_changed = xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;

    const int fd = xcb_get_file_descriptor(c);
    for (;;) {
      auto batch = reader.take_deferred();
      while (xcb_generic_event_t* raw = xcb_poll_for_event(c)) batch.emplace_back(raw);
      if (batch.empty()) {
        if (xcb_connection_has_error(c)) return;
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
        ::poll(fds, 2, -1);
        if (fds[1].revents) return;
        continue;
      }
      for (const auto& event : batch) {
        if ((event->response_type & 0x7f) != owner_changed) continue;
        const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event.get());
        // Asked at the time the owner took the clipboard: an owner that has since been replaced
        // refuses, and its successor's own event follows.
        auto text = reader.read_text(notify->selection_timestamp);
        if (reader.aborted()) return;
        service.handlers_->deliver(changed_text(std::move(text)));
      }
    }
  }

  X11ClipboardService& service;
  const int wake;  // written once to end the thread
  std::promise<void> listening;
  std::thread thread;
};

X11ClipboardService::X11ClipboardService() : handlers_(std::make_shared<Handlers>()) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 && x11->connection()) {
    const xcb_setup_t* setup = xcb_get_setup(x11->connection());
    own_id_base_ = setup->resource_id_base;
    own_id_mask_ = setup->resource_id_mask;
  }
}

X11ClipboardService::~X11ClipboardService() = default;

std::optional<std::string> X11ClipboardService::own_copy() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  if (!data || data->hasFormat(QLatin1String(qt::kPasswordManagerHint)) || !data->hasText()) return std::nullopt;
  // The text as it was set: nothing was decoded, so a leading U+FEFF is still there.
  QString text = data->text();
  if (const auto nul = text.indexOf(QChar(0)); nul >= 0) text.truncate(nul);
  if (text.isEmpty()) return std::nullopt;
  return text.toStdString();  // unpaired surrogates become U+FFFD
}

base::Result<std::string> X11ClipboardService::read_text() {
  SelectionReader* reader = thread_reader();
  if (!reader) return base::Failure{"no X11 display"};
  // The GUI thread would wait for itself to answer the request.
  if (QThread::currentThread() == thread() && ours(reader->owner())) return own_copy().value_or(std::string());
  auto text = reader->read_text();
  reader->take_deferred();  // nothing else listens on this connection
  return text;
}

base::Result<base::Done> X11ClipboardService::write_text(std::string_view text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(qt::utf8_qstring(text), QClipboard::Clipboard);
  if (!clipboard->ownsClipboard()) return base::Failure{kClipboardNotTaken};
  return base::Done{};
}

Subscription X11ClipboardService::subscribe(ChangeHandler on_change) {
  auto active = std::make_shared<std::atomic<bool>>(true);
  std::uint64_t id;
  {
    std::lock_guard lock(handlers_->list_mutex);
    id = handlers_->next_id++;
    handlers_->list.push_back({id, std::make_shared<ChangeHandler>(std::move(on_change)), active});
  }
  if (!listener_) listener_ = std::make_unique<Listener>(*this);
  return Subscription([weak = std::weak_ptr<Handlers>(handlers_), id, active] {
    active->store(false);
    const auto handlers = weak.lock();
    if (!handlers) return;
    {
      std::lock_guard lock(handlers->list_mutex);
      std::erase_if(handlers->list, [id](const Handlers::Entry& e) { return e.id == id; });
    }
    // A change being delivered ends before the subscriber goes on.
    std::lock_guard wait(handlers->delivery_mutex);
  });
}

}  // namespace tavrin::platform::x11
