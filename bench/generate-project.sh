# Sourced by the benchmarks: make_project FOLDER SCALE writes a generated
# project's chapters and images into FOLDER, and its reading order into
# FOLDER/order (the project file is pimbrel-makeproject's work).
# 1x is 200 XHTML chapters and 300 plain-text chapters of about 20 KB each,
# with 50 images (ImageMagick's plasma pictures, random bytes without it).

make_project() {
    mkdir -p "$1/chapters" "$1/text" "$1/images" "$1/out"
    python3 - "$1" "$2" <<'PY'
import os, random, sys
root, scale = sys.argv[1], int(sys.argv[2])
random.seed(7)
words = ("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor "
         "incididunt ut labore et dolore magna aliqua stra\u00dfe gr\u00fc\u00dfe caf\u00e9").split()
def paragraphs(n):
    out, size = [], 0
    while size < n:
        p = " ".join(random.choice(words) for _ in range(random.randint(40, 120))).capitalize() + "."
        out.append(p)
        size += len(p.encode()) + 8
    return out
head = ('<?xml version="1.0" encoding="utf-8"?>\n'
        '<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.1//EN" "http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd">\n'
        '<html xmlns="http://www.w3.org/1999/xhtml">\n<head><title>Chapter %d</title></head>\n<body>\n')
for i in range(200 * scale):
    with open(os.path.join(root, "chapters", "ch%04d.xhtml" % i), "w", encoding="utf-8") as f:
        f.write(head % i + "<h1>Chapter %d</h1>\n" % i)
        f.writelines("<p>%s</p>\n" % p for p in paragraphs(20000))
        f.write("</body>\n</html>\n")
for i in range(300 * scale):
    with open(os.path.join(root, "text", "t%04d.txt" % i), "w", encoding="utf-8") as f:
        f.write("Text chapter %d\n\n" % i)
        f.writelines(p + "\n\n" for p in paragraphs(20000))
PY
    for i in $(seq -w 0 49); do
        convert -size 400x300 "plasma:fractal" -seed "$i" "$1/images/img$i.jpg" 2>/dev/null ||
            head -c 40000 /dev/urandom >"$1/images/img$i.jpg"
    done
    # Reading order: each XHTML chapter, then its text chapters.
    (cd "$1" && ls chapters/*.xhtml text/*.txt) >"$1/order"
}

