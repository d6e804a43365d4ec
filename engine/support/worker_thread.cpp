// Worker threads and recursive locks over std::thread and std::recursive_mutex.
#include "engine/support/worker_thread.h"

#include <cerrno>
#include <chrono>
#include <system_error>

CNamedMutex::CNamedMutex(const char*) {}

CNamedMutex::~CNamedMutex() = default;

bool CNamedMutex::Lock() {
    mutex_.lock();
    return true;
}

void CNamedMutex::Unlock() {
    mutex_.unlock();
}

CWorkerThread::CWorkerThread() : lock_(std::make_unique<CNamedMutex>("TermMutex")) {}

CWorkerThread::~CWorkerThread() {
    if (thread_.joinable()) {
        RequestStop();
        thread_.join();
    }
}

bool CWorkerThread::Start(Function function, void* argument) {
    // A record runs one thread at a time; its fields stay untouched while one runs. A thread
    // whose function has returned is joined, so the record can start again without a wait.
    if (thread_.joinable()) {
        if (running_.load() != 0) {
            last_error_ = EBUSY;
            return false;
        }
        thread_.join();
    }
    argument_ = argument;
    function_ = function;
    if (!function) {
        last_error_ = EINVAL;
        return false;
    }
    running_ = 1;
    try {
        thread_ = std::thread([this] {
            exit_code_ = function_(this);
            running_ = 0;
        });
    } catch (const std::system_error& error) {
        last_error_ = error.code().value();
        running_ = 0;
        return false;
    }
    return true;
}

void CWorkerThread::WaitForExit() {
    if (thread_.joinable()) thread_.join();
}

void CWorkerThread::RequestStop() {
    lock_->Lock();
    stop_requested_ = 1;
    lock_->Unlock();
}

bool CWorkerThread::StopRequested() {
    lock_->Lock();
    const bool stop = stop_requested_ != 0;
    lock_->Unlock();
    return stop;
}

void Thread_Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0));
}
