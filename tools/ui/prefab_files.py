"""Writing generated node trees under resources/ (shared by the generators in this folder)."""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")


def write_all(files):
    """Writes {resource path: tree}; with --check on the command line only reports stale files.
    Answers the exit status."""
    check = "--check" in sys.argv
    stale = []
    for path, tree in sorted(files.items()):
        out = json.dumps(tree, indent=1, ensure_ascii=False) + "\n"
        file = os.path.join(ROOT, path)
        old = open(file, encoding="utf-8").read() if os.path.exists(file) else None
        if old == out:
            continue
        stale.append(path)
        if not check:
            os.makedirs(os.path.dirname(file), exist_ok=True)
            with open(file, "w", encoding="utf-8", newline="\n") as f:
                f.write(out)
    if check and stale:
        print("out of date: " + ", ".join(stale))
        return 1
    return 0
