#!/usr/bin/env python3
"""Every file or folder that README.md and docs/*.md name in backticks exists.

A name with a slash is a path relative to the source folder (or, for generated files, to the
build folder: `build/...`). A bare file name with a data or source ending must be some file of
the tree or of the generated data. Names with placeholders (<id>, NN, *, …, $VAR, ~) and
absolute paths are descriptions, not paths, and are passed over.

usage: check_doc_paths.py SOURCE_DIR BUILD_DIR
"""
import os
import re
import subprocess
import sys

ENDINGS = (".md", ".cpp", ".h", ".py", ".sh", ".script", ".lua", ".gui", ".cfg", ".audio",
           ".particle", ".mesh", ".anim", ".ani", ".xml", ".txt", ".inc", ".cmake", ".list",
           ".png", ".jpg", ".ogg", ".fnt", ".lev", ".desktop")
PLACEHOLDER = re.compile(r"[<>*…$~{}|]|NN|\.\.\.|^[-._]|^build-|^BM_")
# Files the program writes as it runs, named in the docs but never in the tree.
RUNTIME = {"Assert.txt", "VopDump.dmp", "Users.dat", "Save0b.dat", "playthrough.script"}


def tree_files(source):
    listed = subprocess.run(["git", "-C", source, "ls-files"], capture_output=True, text=True)
    if listed.returncode == 0 and listed.stdout:
        return listed.stdout.split()
    found = []
    for root, dirs, files in os.walk(source):
        dirs[:] = [d for d in dirs if not d.startswith(".") and not d.startswith("build")]
        found += [os.path.relpath(os.path.join(root, f), source) for f in files]
    return found


def main():
    source, build = sys.argv[1], sys.argv[2]
    files = tree_files(source)
    names = {os.path.basename(f) for f in files}
    generated = os.path.join(build, "media")
    if os.path.isdir(generated):
        names |= set(os.listdir(generated))
    folders = {os.path.dirname(f) for f in files}
    folders |= {os.path.dirname(d) for d in list(folders)}

    docs = ["README.md"] + sorted("docs/" + f for f in os.listdir(os.path.join(source, "docs"))
                                  if f.endswith(".md"))
    missing = []
    for doc in docs:
        with open(os.path.join(source, doc), encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                for token in re.findall(r"`([^`\s]+)`", line):
                    token = token.rstrip(".,:;")
                    if not token or PLACEHOLDER.search(token) or token.startswith("/"):
                        continue
                    if token in RUNTIME:
                        continue
                    if token == "build/":
                        ok = os.path.isdir(build)
                    elif token.endswith("/") and token.count("/") == 1:
                        # A folder named within a table of its parent's folders.
                        ok = any(f == token[:-1] or f.endswith("/" + token[:-1]) for f in folders)
                    elif "/" in token:
                        if token.startswith("build/"):
                            # Generated: the build folder's own, or a source it is built from.
                            ok = os.path.exists(os.path.join(build, token[len("build/"):]))
                        else:
                            ok = os.path.exists(os.path.join(source, token))
                    elif token.endswith(ENDINGS):
                        ok = token in names
                    else:
                        continue
                    if not ok:
                        missing.append(f"{doc}:{number}: `{token}` does not exist")
    for line in missing:
        print(line)
    print(f"{len(docs)} files checked, {len(missing)} missing paths")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
