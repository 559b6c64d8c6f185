/*
 * Exchanges framed packets with a pseudo-terminal. Send writes a whole frame, while Next feeds the
 * bytes it reads to Parser, whose callback fills the Packets queue.
 */
#include "PtyClient.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

TPtyClient::TPtyClient(const std::string& path) : Fd(open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {}

TPtyClient::~TPtyClient() {
    if (Fd >= 0) close(Fd);
}

void TPtyClient::Send(const TGarminPacket& packet) {
    const std::string frame = BuildFrame(packet);
    // write may take part of the frame, so the loop continues from the first unsent byte.
    for (std::size_t done = 0; done < frame.size();) {
        const ssize_t n = write(Fd, frame.data() + done, frame.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

std::optional<TGarminPacket> TPtyClient::Next(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // One read can complete several packets; the extra ones wait here for later calls.
    while (Packets.empty()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{Fd, POLLIN, 0};
        // A timeout or an interrupted poll returns to the deadline check.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[512];
        const ssize_t n = read(Fd, buffer, sizeof buffer);
        if (n <= 0) return std::nullopt;
        ReadCount += static_cast<std::size_t>(n);
        Parser.ReceiveData(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
    TGarminPacket p = Packets.front();
    Packets.pop_front();
    return p;
}
