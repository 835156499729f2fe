// devserver: a local game server for development runs and tests (loopback only).
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "tools/devserver/dev_server.h"

// Turns command-line flags into server options, then runs one DevServer until SIGINT or SIGTERM
// arrives. The server works on its own thread while main waits in sigwait, so shutdown runs as
// ordinary code and not in a signal handler. Exits with 0 after a stop, 1 when the address cannot
// be bound, 2 for refused arguments.
int main(int argc, char** argv) {
    CLI::App cli{"devserver: local game server for development runs and tests"};
    devserver::Options opt;
    std::string fail = "none";
    bool anyHost = false;
    cli.add_option("--port", opt.port, "port to listen on (0 = any free port)");
    cli.add_option("--host", opt.host, "address to bind; loopback unless --allow-non-loopback");
    cli.add_flag("--allow-non-loopback", anyHost, "permit binding an address other than loopback");
    cli.add_option("--content", opt.contentDir, "folder of the reply files");
    cli.add_option("--fail", fail, "none, timeout, http500, empty500, app_not_found or malformed");
    cli.add_option("--hang", opt.hangSeconds, "seconds a time-out holds the connection");
    cli.add_flag("--verbose", opt.verbose, "print one line per request");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int rc = cli.exit(e);
        // A request for help also arrives as a ParseError, with code 0; the library's other codes
        // are folded into 2.
        return rc == 0 ? 0 : 2;
    }
    auto mode = devserver::ParseFailMode(fail);
    if (!mode) {
        std::fprintf(stderr, "devserver: unknown --fail mode '%s'\n", fail.c_str());
        return 2;
    }
    opt.fail = *mode;
    if (!anyHost && opt.host != "127.0.0.1" && opt.host != "localhost" && opt.host != "::1") {
        std::fprintf(stderr, "devserver: refusing to bind '%s' (development tool; loopback only)\n", opt.host.c_str());
        return 2;
    }

    // Block the stop signals before any thread starts, so only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits this mask, so the one made by Start keeps both signals blocked too;
    // unblocked, they would end the process before Stop could run.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    devserver::DevServer server(opt);
    if (!server.Start()) {
        std::fprintf(stderr, "devserver: cannot listen on %s:%d (is the port already in use?)\n", opt.host.c_str(),
                     opt.port);
        return 1;
    }
    // With --port 0 this line is where the port actually bound becomes known.
    std::printf("devserver listening on %s\n", server.baseUrl().c_str());
    std::fflush(stdout);
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.Stop();
    return 0;
}
