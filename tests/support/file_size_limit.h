// A full disk for a test, made by a file-size limit (mounting a small file system would need
// root): while a FileSizeLimit lives, no file of this process may grow beyond the given size, and
// writes past it fail with EFBIG as on a full disk (SIGXFSZ is ignored, so the write fails
// instead of ending the process). Programs started meanwhile keep the limit.
#pragma once

#include <signal.h>
#include <sys/resource.h>

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_saved);
        _savedHandler = signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, _saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_saved);
        signal(SIGXFSZ, _savedHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit _saved{};
    sighandler_t _savedHandler = SIG_DFL;
};
