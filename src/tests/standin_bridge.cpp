// Winsock comes before windows.h, which the header brings in.
#include <winsock2.h>
//
#include <cstdlib>
#include <functional>
#include <string>

#include "standin_bridge.hpp"
#include "standin_log.hpp"

namespace standin {

namespace {

// Collects bytes until the blank line that ends the headers, so a request split over several recv
// calls is joined first. If the client closes early or recv fails, it returns what came so far,
// and serve judges that.
std::string readRequest(SOCKET client) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    const int got = recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  return request;
}

// The program answers on its own thread; this thread waits for it.
Answer askProgram(const std::string& path) {
  // The task writes into this local by reference, which holds because the function does not return
  // before SetEvent. Call it from the bridge's thread: on the program's own thread it would wait
  // for a task that its blocked message loop could not run.
  Answer answer;
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  post([&] {
    const std::wstring uri = origin() + std::wstring(path.begin(), path.end());
    answer = standin::answer(uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_OTHER);
    SetEvent(done);
  });
  WaitForSingleObject(done, INFINITE);
  CloseHandle(done);
  return answer;
}

void serve(SOCKET client) {
  const std::string request = readRequest(client);
  // For "GET /a.js HTTP/1.1" the spaces are at 3 and 9, so the path is the 5 characters from 4,
  // "/a.js".
  const std::size_t start = request.find(' ');
  const std::size_t end = request.find(' ', start + 1);
  std::string response;
  if (request.compare(0, 4, "GET ") != 0 || end == std::string::npos) {
    response = "HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  } else {
    const Answer answer = askProgram(request.substr(start + 1, end - start - 1));
    if (answer.status == 0) {
      response = "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    } else {
      response = "HTTP/1.1 " + std::to_string(answer.status) + " " + answer.reason + "\r\n" +
                 answer.headers + "\r\nContent-Length: " + std::to_string(answer.body.size()) +
                 "\r\nConnection: close\r\n\r\n" + answer.body;
    }
  }
  // send may take only part of the bytes, so the loop goes on from the count already taken.
  for (std::size_t sent = 0; sent < response.size();) {
    const int wrote =
        send(client, response.data() + sent, static_cast<int>(response.size() - sent), 0);
    if (wrote <= 0) break;
    sent += static_cast<std::size_t>(wrote);
  }
  shutdown(client, SD_SEND);
  closesocket(client);
}

DWORD WINAPI listen(void* socket) {
  const SOCKET server = reinterpret_cast<SOCKET>(socket);
  for (;;) {
    const SOCKET client = accept(server, nullptr, nullptr);
    // Clients are served one after another; a failed accept ends the thread.
    if (client == INVALID_SOCKET) return 0;
    serve(client);
  }
}

}  // namespace

void startBridge() {
  const int port = std::atoi(setting("CORVANTIS_STANDIN_BRIDGE").c_str());
  // atoi gives 0 for an unset or non-numeric setting, which leaves the bridge off.
  if (port <= 0) return;
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  const SOCKET server = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<u_short>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The leading :: picks Winsock's listen over the thread function of the same name above.
  if (bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(server, SOMAXCONN) != 0) {
    log("bridge failed on port " + std::to_string(port));
    return;
  }
  log("bridge on port " + std::to_string(port));
  // Closing the handle does not stop the thread. The socket's value itself travels as the thread's
  // pointer argument.
  CloseHandle(CreateThread(nullptr, 0, listen, reinterpret_cast<void*>(server), 0, nullptr));
}

}  // namespace standin
