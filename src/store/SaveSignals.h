#pragma once

// How the editor meets the signals that would end it in the middle of a write.
namespace SaveSignals {

// Called first of all in main(), before any thread is started. A write past
// the process's file size limit then fails with EFBIG, as a full disk fails
// it, instead of ending the program (SIGXFSZ is ignored). SIGTERM, SIGINT and
// SIGHUP, where they would end the program, still end it the same way, by the
// same signal, but never while a file is being replaced: the file is renamed
// into place or its temporary file removed first. A signal that the program
// was started with ignored stays ignored. Does nothing on systems without
// these signals.
void SetUp();

// While one lives, SIGTERM, SIGINT and SIGHUP wait; when the last one ends, a
// signal that came meanwhile ends the program. Without SetUp, they end it at
// once as they always do.
class Deferred {
public:
    Deferred();
    ~Deferred();
    Deferred(const Deferred&) = delete;
    Deferred& operator=(const Deferred&) = delete;
};

} // namespace SaveSignals
