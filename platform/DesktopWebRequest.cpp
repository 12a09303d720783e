/*
 * Turns a web address into a WebResponse without holding up the caller. Get checks the address,
 * enters the request in the shared Workers record and starts a detached thread; that thread runs
 * Fetch, posts the answer to the main-thread queue and then counts itself out. Cancelling travels
 * the other way: Fetch polls the request's flag, which the destructor also sets for the requests
 * it has listed. The thread holds the Workers record, the curl library and copies of its inputs,
 * but no pointer to the service.
 */
#include "platform/DesktopWebRequest.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/Debug.h"
#include "platform/MainThreadQueue.h"
#include "platform/WebLibrary.h"

namespace platform {

// Held through a shared_ptr by the service and by each worker, so a worker that outlives the
// service still has a mutex to lock and a counter to lower. The mutex guards both running and
// live.
struct DesktopWebRequest::Workers {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
    std::vector<WebRequest> live;  // to cancel when the service goes
};

namespace {

constexpr std::string_view kPrefix = "WebRequest: ";
// How long a worker sleeps between looks at its cancel flag.
constexpr int kPollMs = 20;

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
};

// libcurl hands over the body piece by piece, and a return value other than the piece's size makes
// it give up. The room left is found by subtraction, so no sum can overflow: with maxBytes 1000
// and 900 bytes held the room is 100, so a piece of 100 is taken and one of 200 is refused whole.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (bytes > t.maxBytes - std::min(t.maxBytes, t.body.size())) {
        t.tooLarge = true;
        return 0;  // aborts the transfer
    }
    t.body.append(data, bytes);
    return bytes;
}

// One GET, run to its end or until `request` is cancelled.
WebResponse Fetch(const std::string& address, const WebRequestLimits& limits, const WebRequest& request) {
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    // Either handle can fail alone, so the one that was made is given back.
    if (!easy || !multi) {
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        return WebResponse::Failed(WebFailure::Network, "the web request could not be set up");
    }
    // libcurl keeps the addresses of transfer and errorText, so both must stay in place until the
    // easy handle is cleaned up.
    Transfer transfer;
    transfer.maxBytes = limits.maxBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    // At least 1 ms, because 0 switches libcurl's overall time-out off.
    const long timeoutMs = static_cast<long>(std::max<long long>(1, limits.timeout.count()));

    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // worker threads must not get the time-out signal
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // libcurl reads -1 as no limit, so a negative setting becomes 0, which allows no redirect.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, limits.maxRedirects)));
    // Only the web's own schemes, on the first address and on every redirect.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Refuses a body whose announced size is too large; OnBody catches one that announces no size.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Meadowmere");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_multi_add_handle(multi, easy);

    // The loop looks at the cancel flag between short polls; the deadline stands behind
    // libcurl's own time-out, so that no worker outlives its limit by much.
    const auto deadline = std::chrono::steady_clock::now() + limits.timeout + std::chrono::seconds(1);
    // These record why the loop was left early, since the transfer has no result code of its own
    // then.
    bool stopped = false;
    bool overTime = false;
    int active = 1;
    while (active > 0) {
        if (request.Canceled()) {
            stopped = true;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            overTime = true;
            break;
        }
        if (curl_multi_perform(multi, &active) != CURLM_OK) break;
        // Sleeps until the transfer has something to do, at most kPollMs, which bounds how late a
        // cancel is noticed.
        if (active > 0) curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    // A finished transfer leaves its result as a message. After a cancel, the deadline or a failed
    // curl_multi_perform there is none: ended stays false, and the CURLE_OK in code must not be
    // taken for success.
    CURLcode code = CURLE_OK;
    bool ended = false;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg == CURLMSG_DONE) {
            code = msg->data.result;
            ended = true;
        }
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // The text belongs to the easy handle, so it is copied before the clean-up; it is null when no
    // content type was sent.
    const char* type = nullptr;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type);
    const std::string contentType = type ? type : "";
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);

    if (stopped) return WebResponse::Failed(WebFailure::Canceled, "the request was cancelled");
    if (overTime) return WebResponse::Failed(WebFailure::TimedOut, fmt::format("{} took too long", address));
    if (!ended)
        return WebResponse::Failed(WebFailure::Network, fmt::format("{} could not be fetched", address));
    const std::string detail = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    // Comes before the switch because a transfer stopped by OnBody ends with a write error, which
    // the default case would report as a network failure.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return WebResponse::Failed(WebFailure::TooLarge,
                                   fmt::format("{} sent more than {} bytes", address, limits.maxBytes),
                                   status);
    switch (code) {
        case CURLE_OK:
            break;
        case CURLE_OPERATION_TIMEDOUT:
            return WebResponse::Failed(WebFailure::TimedOut,
                                       fmt::format("{} took too long: {}", address, detail), status);
        case CURLE_TOO_MANY_REDIRECTS:
            return WebResponse::Failed(WebFailure::Redirects,
                                       fmt::format("{} redirected too often: {}", address, detail), status);
        case CURLE_UNSUPPORTED_PROTOCOL:
            return WebResponse::Failed(
                WebFailure::Address,
                fmt::format("{} led to an address that is not http(s): {}", address, detail), status);
        default:
            return WebResponse::Failed(WebFailure::Network,
                                       fmt::format("{} could not be fetched: {}", address, detail), status);
    }
    // After redirects this is the status of the last answer. A 204 or 206 is refused here although
    // its transfer went well.
    if (status != 200)
        return WebResponse::Failed(WebFailure::Status,
                                   fmt::format("{} answered with status {}", address, status), status);
    if (!WebRequestService::IsPlainText(contentType))
        return WebResponse::Failed(
            WebFailure::ContentType,
            fmt::format("{} sent {}, not plain text", address,
                        contentType.empty() ? std::string("no content type") : contentType.substr(0, 64)),
            status);
    return WebResponse::Text(std::move(transfer.body));
}

}  // namespace

DesktopWebRequest::DesktopWebRequest() : _workers(std::make_shared<Workers>()) {}

DesktopWebRequest::~DesktopWebRequest() {
    // wait_for lets go of the mutex while it sleeps, which is what allows the workers to lower
    // running.
    std::unique_lock lock(_workers->mutex);
    for (const WebRequest& r : _workers->live) r.Cancel();
    if (!_workers->ended.wait_for(lock, kStopWait, [this] { return _workers->running == 0; }))
        engine::Debug::LogWarning("{}{} request(s) still running are left to end on their own", kPrefix,
                                  _workers->running);
}

int DesktopWebRequest::Running() const {
    std::lock_guard lock(_workers->mutex);
    return _workers->running;
}

WebRequest DesktopWebRequest::Get(std::string_view address, const WebRequestLimits& limits) {
    WebRequest request{engine::TaskSource<WebResponse>{}};
    // An empty text from CheckAddress means the address is accepted. A refused one gives back a
    // request that has already ended, and no thread is started.
    if (const std::string why = CheckAddress(address); !why.empty()) {
        const std::string shown(address.substr(0, 80));
        engine::Debug::LogWarning("{}{} is not fetched: {}", kPrefix, shown, why);
        request.Finish(WebResponse::Failed(WebFailure::Address, fmt::format("{} {}", shown, why)));
        return request;
    }
    {
        std::lock_guard lock(_workers->mutex);
        // Ended requests leave the list only here, so it holds what runs plus what ended since the
        // last Get.
        std::erase_if(_workers->live, [](const WebRequest& r) { return r.Done(); });
        _workers->live.push_back(request);
        // Counted before the thread exists; a quick worker could otherwise lower the count before
        // it was raised.
        ++_workers->running;
    }
    try {
        std::thread([workers = _workers, library = WebLibrary::Hold(), url = std::string(address), limits,
                     request]() mutable {
            WebResponse response = Fetch(url, limits, request);
            // Released before the count drops, so once running is 0 no worker holds the library
            // and every answer is already queued.
            library.reset();
            // The answer ends on the main thread; a request cancelled meanwhile stays cancelled.
            MainThreadQueue::Post(
                [request, response = std::move(response)]() mutable { request.Finish(std::move(response)); });
            {
                std::lock_guard lock(workers->mutex);
                --workers->running;
            }
            workers->ended.notify_all();
        }).detach();
    } catch (const std::system_error& e) {
        {
            // No worker will lower the count for this request, so it is taken back here.
            std::lock_guard lock(_workers->mutex);
            --_workers->running;
        }
        request.Finish(WebResponse::Failed(WebFailure::Network,
                                           fmt::format("no worker thread could be started: {}", e.what())));
    }
    return request;
}

}  // namespace platform
