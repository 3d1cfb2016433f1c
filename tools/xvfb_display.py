"""A private Xvfb display for the tools that play the game in a real window.

A display number counts as free when nothing holds it: no socket, or a lock left by an Xvfb that is
no longer running (one killed outright leaves both behind, and the next Xvfb on that number clears
them). Stopped with SIGTERM, Xvfb removes its own socket and lock.
"""
import os
import socket
import subprocess
import time


def _held(number):
    has_socket = os.path.exists(f"/tmp/.X11-unix/X{number}")
    try:
        with open(f"/tmp/.X{number}-lock") as f:
            pid = int(f.read().strip())
    except FileNotFoundError:
        return has_socket
    except (OSError, ValueError):
        return True
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        pass
    return True


def start(screen, numbers):
    """(the Xvfb process, ":N") on the first free number of `numbers`; None when none would start."""
    for number in numbers:
        if _held(number):
            continue
        xvfb = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if xvfb.poll() is not None:
                break
            if _lock_is(number, xvfb.pid) and _accepts(number):
                return xvfb, f":{number}"
            time.sleep(0.05)
        stop(xvfb)
    return None


def _lock_is(number, pid):
    try:
        with open(f"/tmp/.X{number}-lock") as f:
            return int(f.read().strip()) == pid
    except (OSError, ValueError):
        return False


def _accepts(number):
    # A socket left by a killed server is still there before the new one listens on it.
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
        try:
            s.connect(f"/tmp/.X11-unix/X{number}")
            return True
        except OSError:
            return False


def stop(xvfb):
    xvfb.terminate()
    try:
        xvfb.wait(timeout=5)
    except subprocess.TimeoutExpired:
        xvfb.kill()
        xvfb.wait()
