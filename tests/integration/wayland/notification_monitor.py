"""What the program asks the desktop's notification daemon to show, read from the session bus
as dbus-monitor records the Notify calls: a daemon shows exactly these texts."""
import os
import subprocess
import tempfile

from harness import wait_until


class NotificationMonitor:
    def __init__(self, env):
        self.log = os.path.join(tempfile.mkdtemp(prefix="notify-"), "monitor.log")
        self._file = open(self.log, "w")
        self.process = subprocess.Popen(
            ["dbus-monitor", "--session",
             "type='method_call',interface='org.freedesktop.Notifications',member='Notify'"],
            env=env, stdout=self._file, stderr=subprocess.DEVNULL)
        # Becoming a monitor, it loses its own name on the bus, and says so.
        if not wait_until(lambda: "member=NameLost" in self.text(), timeout=20):
            self.stop()
            raise RuntimeError("dbus-monitor did not start")

    def text(self):
        with open(self.log, encoding="utf-8", errors="replace") as f:
            return f.read()

    def notifications(self):
        """The Notify calls so far, each as the text dbus-monitor wrote for it."""
        calls = self.text().split("method call")[1:]
        # GNOME Shell 48 passes each on to a service of its own, a call to a unique name.
        return [c for c in calls if "member=Notify" in c and
                "destination=org.freedesktop.Notifications" in c]

    def stop(self):
        self.process.terminate()
        self.process.wait(10)
        self._file.close()
