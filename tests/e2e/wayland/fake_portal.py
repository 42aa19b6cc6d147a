#!/usr/bin/env python3
"""A stand-in for the desktop portal's global shortcuts on the test's
session bus: it binds what the window asks for and, each time the test
calls its Press method, reports an activation of the window's shortcut."""
import time

import dbus
import dbus.lowlevel
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

DESKTOP = "/org/freedesktop/portal/desktop"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()


def log(*words):
    print(*words, flush=True)


def signal(path, interface, member, signature, *args):
    message = dbus.lowlevel.SignalMessage(path, interface, member)
    message.append(*args, signature=signature)
    bus.send_message(message)


def request_path(sender, options):
    element = sender[1:].replace(".", "_")
    return "%s/request/%s/%s" % (DESKTOP, element, options["handle_token"])


class Portal(dbus.service.Object):
    def __init__(self):
        super().__init__(bus, DESKTOP)
        self.session = None
        self.bound = []

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss",
                         out_signature="v")
    def Get(self, interface, name):
        if interface != SHORTCUTS or name != "version":
            raise dbus.exceptions.DBusException(
                "no such property", name="org.freedesktop.DBus.Error.InvalidArgs")
        return dbus.UInt32(1)

    def respond(self, path, results, then=None):
        # After the reply, as a portal answers once the user has chosen.
        def send():
            signal(path, "org.freedesktop.portal.Request", "Response", "ua{sv}",
                   dbus.UInt32(0), dbus.Dictionary(results, signature="sv"))
            if then:
                then()
            return False
        GLib.idle_add(send)
        return dbus.ObjectPath(path)

    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o",
                         sender_keyword="sender")
    def CreateSession(self, options, sender=None):
        element = sender[1:].replace(".", "_")
        self.session = "%s/session/%s/%s" % (DESKTOP, element, options["session_handle_token"])
        return self.respond(request_path(sender, options),
                            {"session_handle": dbus.String(self.session)})

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent, options, sender=None):
        self.bound = [
            dbus.Struct((name, dbus.Dictionary({"description": props["description"],
                                                "trigger_description": "Insert"},
                                               signature="sv")), signature="sa{sv}")
            for name, props in shortcuts]
        asked = " ".join("%s:%s" % (name, props.get("preferred_trigger", ""))
                         for name, props in shortcuts)
        return self.respond(request_path(sender, options),
                            {"shortcuts": dbus.Array(self.bound, signature="(sa{sv})")},
                            then=lambda: log("bound", asked))

    @dbus.service.method("org.tabulon.Test", in_signature="", out_signature="")
    def Press(self):
        signal(DESKTOP, SHORTCUTS, "Activated", "osta{sv}", dbus.ObjectPath(self.session),
               "toggle", dbus.UInt64(int(time.time() * 1000)),
               dbus.Dictionary({}, signature="sv"))


name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
portal = Portal()
log("ready")
GLib.MainLoop().run()
