#ifndef HANGGUARD_H
#define HANGGUARD_H

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

// Guards a step that could hang the test for good (a reader blocked on a FIFO, or reading
// /dev/zero without end): when the step has not ended long after it should have, the test
// program ends with a failure that names it, instead of waiting for the test runner to
// kill it. Nothing is measured: on time, the guard only goes away.
class HangGuard
{
public:
    explicit HangGuard(std::string what, std::chrono::seconds patience = std::chrono::seconds(60))
        : what(std::move(what)), watcher([this, patience] { watch(patience); })
    {
    }

    ~HangGuard()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            ended = true;
        }
        done.notify_one();
        watcher.join();
    }

    HangGuard(const HangGuard &) = delete;
    HangGuard &operator=(const HangGuard &) = delete;

private:
    void watch(std::chrono::seconds patience)
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (done.wait_for(lock, patience, [this] { return ended; }))
            return;
        std::fprintf(stderr, "FAIL!  : %s never ended\n", what.c_str());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }

    std::string what;
    std::mutex mutex;
    std::condition_variable done;
    bool ended = false;
    std::thread watcher; // last: it starts once the rest stands
};

#endif // HANGGUARD_H
