#pragma once
// The content server of the actor tests: one loopback HTTP server for the whole binary, since the
// download queue fixes its content URL at the first download of the process.

#include "core/Download/Download.h"
#include "support/LocalHttpServer.h"

namespace ActorsTest {

inline Vrn::TestSupport::LocalHttpServer& loopbackContent()
{
    static Vrn::TestSupport::LocalHttpServer server;
    return server;
}

// Downloads go to the loopback server.
inline const bool kContentFromLoopback = [] {
    Vrn::Download::setContentUrlSource([] { return loopbackContent().baseUrl(); });
    return true;
}();

}  // namespace ActorsTest
