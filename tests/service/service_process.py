"""`tessaro serve` as the service checks start it, and the processes it starts."""
import subprocess
import threading
from pathlib import Path


def start(program, folder, port=0, workers=2):
    """The service on loopback, keeping its store in FOLDER/service and
    dealing FOLDER/catalogue.json; with its port once it listens."""
    process = subprocess.Popen([program, "serve", "--data", str(folder / "service"), "--listen",
                                f"127.0.0.1:{port}", "--workers", str(workers), "--catalogue",
                                str(folder / "catalogue.json")],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    line = process.stdout.readline()
    if "listening on http://127.0.0.1:" not in line:
        raise SystemExit(f"the service did not start: {line}{process.stdout.read()}")
    threading.Thread(target=process.stdout.read, daemon=True).start()
    return process, int(line.split("127.0.0.1:")[1].split("/")[0])


def workers_of(pid):
    """The service's worker processes."""
    found = []
    for entry in Path("/proc").iterdir():
        if entry.name.isdigit():
            try:
                stat = (entry / "stat").read_text()
            except OSError:
                continue
            if int(stat.rsplit(")", 1)[1].split()[1]) == pid:
                found.append(int(entry.name))
    return found
