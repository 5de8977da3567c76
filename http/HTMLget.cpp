#include "http/HTMLget.h"

#include <utility>

namespace kiranowa {

namespace {

constexpr char kBoundary[] = "999999999999";

// One request's block in htmlLog: the time and `entryLine`, then what
// `request` writes, then the end marker; the block is appended to the file on
// every way out. A failure goes on unchanged once its marker is saved.
template <typename Request>
std::string framed(const std::string& entryLine, Request&& request) {
  Log& log = openHtmlLog();
  log.writeTime();
  log.writeLine(entryLine);
  std::string body;
  try {
    body = std::forward<Request>(request)();
  } catch (...) {
    log.writeLine("Unsuccessful Program Termination. ");
    try {
      log.save();
    } catch (...) {
      // The request's own failure tells more; the lines stay for the next save.
    }
    throw;
  }
  log.writeLine("Successful Program Termination.");
  log.save();
  return body;
}

std::string postTail(const std::string& contentType, const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\nContent-Type: " + contentType +
         "\r\n\r\n" + body;
}

}  // namespace

std::string httpGet(const std::string& url) {
  return framed("get " + url, [&] {
    URLParts parts = splitURL(url);
    const std::string tail = "\r\n";
    htmlLog->writeLine("request:");
    htmlLog->writeLine(tail);
    return sendRequest(parts.host, parts.port, parts.path, "GET ", tail);
  });
}

std::string httpPost(const std::string& url, const std::map<std::string, std::string>& fields) {
  return framed("post " + url, [&] {
    URLParts parts = splitURL(url);
    std::string body;
    for (const auto& [name, value] : fields) body += name + "=" + value + "&";
    if (!body.empty() && body.back() == '&') body.pop_back();
    return sendRequest(parts.host, parts.port, parts.path, "POST ",
                       postTail("text/plain; charset=shift_jis", body));
  });
}

std::string httpPostMultipart(const std::string& url,
                              const std::map<std::string, std::string>& fields,
                              const std::map<std::string, std::string>& fileNames) {
  return framed("post " + url, [&] {
    URLParts parts = splitURL(url);
    std::string body;
    for (const auto& [name, value] : fields) {
      body += std::string("--") + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + name +
              "\"";
      auto file = fileNames.find(name);
      if (file != fileNames.end())
        body += "; filename=\"" + file->second + "\"\r\nContent-Type: text/plain\r\n";
      else
        body += "\r\n";
      body += "\r\n" + value + "\r\n";
    }
    body += std::string("--") + kBoundary + "--\r\n";
    return sendRequest(parts.host, parts.port, parts.path, "POST ",
                       postTail(std::string("multipart/form-data; boundary=") + kBoundary, body));
  });
}

}  // namespace kiranowa
