#include "platform/desktop/curl_http_probe.h"

#include <cmath>
#include <mutex>
#include <string_view>

#include <curl/curl.h>

namespace vt {

namespace {

size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

// Sees each header line of the reply: a reply counts only once its header
// has ended with its blank line (a reply cut inside its header is no
// answer). A new status line, after an interim reply, starts over.
size_t watchHeader(char* data, size_t size, size_t count, void* ended) {
  const std::string_view line(data, size * count);
  bool& headerEnded = *static_cast<bool*>(ended);
  if (line.starts_with("HTTP/")) headerEnded = false;
  if (line == "\r\n" || line == "\n") headerEnded = true;
  return size * count;
}

// Called by curl while it waits: a nonzero answer aborts the transfer.
int abortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

bool request(const std::string& url, float timeoutSeconds, std::atomic<bool>& stopping) {
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  const long timeoutMs = std::max(1L, std::lround(timeoutSeconds * 1000.0f));
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // threads must not get curl's alarm signals
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // An error page is not "completed without error".
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  // The machine's own addresses never go through a proxy.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discardBody);
  bool headerEnded = false;
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &watchHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &headerEnded);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &abortWhenStopping);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping);
  const CURLcode result = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  // A body cut short is curl's own error; a header cut short is not.
  return result == CURLE_OK && headerEnded;
}

}  // namespace

CurlHttpProbe::CurlHttpProbe(Post post) : post_(std::move(post)) {
  // Not thread-safe, so once, here on the frame loop, before any worker.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlHttpProbe::~CurlHttpProbe() {
  stopping_ = true;
  workers_.joinAll();
}

void CurlHttpProbe::probe(const std::string& url, float timeoutSeconds, std::function<void(bool ok)> done) {
  workers_.start([this, url, timeoutSeconds, done = std::move(done)]() mutable {
    const bool ok = request(url, timeoutSeconds, stopping_);
    if (!stopping_) post_([done = std::move(done), ok] { done(ok); });
  });
}

}  // namespace vt
