/*
 * Plays the desktop's bell through a library looked up at run time, so the program also starts
 * where it is not installed. The first bell checks for a sound service, then loads the function
 * table, then makes the context; later bells only play, or stay silent if that failed. The table
 * is shared by the whole process, while each EventSound owns its context and frees it when
 * destroyed.
 */
#include "shell/desktop_sound.h"

#include <canberra.h>

#include <cstdlib>
#include <dlfcn.h>
#include <sys/stat.h>

namespace shell {
namespace {

struct Canberra {
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_set_driver) setDriver = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
};

const Canberra& canberra() {
    static const Canberra calls = [] {
        Canberra c;
        void* library = dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (library == nullptr) {
            return c;
        }
        c.create = reinterpret_cast<decltype(c.create)>(dlsym(library, "ca_context_create"));
        c.setDriver =
            reinterpret_cast<decltype(c.setDriver)>(dlsym(library, "ca_context_set_driver"));
        c.changeProps =
            reinterpret_cast<decltype(c.changeProps)>(dlsym(library, "ca_context_change_props"));
        c.play = reinterpret_cast<decltype(c.play)>(dlsym(library, "ca_context_play"));
        c.destroy = reinterpret_cast<decltype(c.destroy)>(dlsym(library, "ca_context_destroy"));
        // All five or none: bell() tests create alone, so a non-null create has to vouch for the
        // other four.
        if (!c.create || !c.setDriver || !c.changeProps || !c.play || !c.destroy) {
            return Canberra{};
        }
        return c; // stays loaded: its threads play on
    }();
    return calls;
}

} // namespace

// Connects to nothing: a non-empty PULSE_SERVER is enough by itself, and otherwise a socket must
// exist at pulse/native in the runtime folder.
bool soundServiceRuns() {
    if (const char* server = std::getenv("PULSE_SERVER"); server != nullptr && *server != '\0') {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        return false;
    }
    struct stat st {};
    const std::filesystem::path socket = std::filesystem::path(runtime) / "pulse" / "native";
    return ::stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

EventSound::~EventSound() {
    if (context != nullptr) {
        // A context is made only with a complete table, so destroy is set here.
        canberra().destroy(static_cast<ca_context*>(context));
    }
}

void EventSound::bell() {
    if (!tried) {
        // Set before the attempt, so a failure is remembered too: a service that starts later is
        // not noticed by this object.
        tried = true;
        // Without a server the library's other drivers would try the sound
        // card itself, and ALSA writes its complaints to standard error.
        if (!soundServiceRuns() || canberra().create == nullptr) {
            return;
        }
        ca_context* made = nullptr;
        if (canberra().create(&made) != CA_SUCCESS) {
            return;
        }
        canberra().setDriver(made, "pulse");
        canberra().changeProps(made, CA_PROP_APPLICATION_NAME, "Tabulon", nullptr);
        context = made;
    }
    if (context != nullptr) {
        canberra().play(static_cast<ca_context*>(context), 0, CA_PROP_EVENT_ID, "bell",
                        CA_PROP_EVENT_DESCRIPTION, "Key", nullptr);
    }
}

} // namespace shell
