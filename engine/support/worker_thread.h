// Background work: CWorkerThread runs one function on its own thread and can be asked to
// stop; CNamedMutex is the recursive lock guarding what a worker shares with the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class CNamedMutex {
public:
    // The name documents the lock's purpose; every object is a lock of its own.
    explicit CNamedMutex(const char* name);
    // Destroys the lock; nobody may hold it then.
    ~CNamedMutex();
    CNamedMutex(const CNamedMutex&) = delete;
    CNamedMutex& operator=(const CNamedMutex&) = delete;

    // Waits for the lock; the holder may take it again and must unlock as often.
    bool Lock();
    void Unlock();

private:
    std::recursive_mutex mutex_;
};

class CWorkerThread {
public:
    using Function = uint32_t (*)(CWorkerThread* worker);

    CWorkerThread();
    // An owner that forgot to stop the thread gets it stopped and joined here.
    ~CWorkerThread();
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    // Runs function(this) on a new thread; false (last error kept) when none could start.
    bool Start(Function function, void* argument);
    // Waits without time-out until the thread has ended.
    void WaitForExit();

    // Owner side: sets the stop request under the record's lock.
    void RequestStop();
    // Thread side: reads the stop request under the record's lock.
    bool StopRequested();

    bool HasThread() const { return thread_.joinable(); }
    bool Running() const { return running_.load() != 0; }
    int32_t LastError() const { return last_error_; }
    uint32_t ExitCode() const { return exit_code_.load(); }
    void* Argument() const { return argument_; }
    CNamedMutex& Lock() { return *lock_; }

private:
    std::thread thread_;
    int32_t last_error_ = 0;
    uint8_t stop_requested_ = 0;  // guarded by lock_
    std::atomic<uint8_t> running_{0};
    void* argument_ = nullptr;
    Function function_ = nullptr;
    std::unique_ptr<CNamedMutex> lock_;
    std::atomic<uint32_t> exit_code_{0};
};

// Gives up the processor for that many milliseconds.
void Thread_Sleep(int milliseconds);
