#!/usr/bin/env python3
"""Checks that the documents stay a map a newcomer can walk.

Usage: scripts/check-docs.py [SOURCE_ROOT [LIBRARY_LINKS]]

- README.md at the root has fewer than 200 lines and no line over 200 characters;
- every relative link of README.md, docs/*.md and each folder's README.md names a file or
  folder that exists (an anchor after "#" is not checked);
- "how to add a class" (docs/adding-a-class.md) and "how to add an exporter"
  (docs/adding-an-export.md) are at most two links away from the root README;
- docs/converter.md names every switch the rows of `sheetmill --help` list
  (frontend/command/sheetmill_help.cpp);
- a page that sends the reader to a section ('under "NAME"') names a heading that one of the
  pages has;
- the class recipe (docs/adding-a-class.md) states its model class's row kind as the tree does:
  a class of an ODDB_MAP_CLASS row is defined by ODDB_DEFINE_MAP_CLASS and has no ODDB_UNREGISTER
  line in the module stop (database/module/DbModuleUninit.def), and the page says neither
  otherwise;
- every top-level folder, and the folder of every library LIBRARY_LINKS names (the file CMake writes at
  configure time, build/.../library-links.txt), holds a README.md of 20 to 60 lines; a library
  folder's README names its library (`name` in backticks).

Prints one line per fault and exits 1 when there is any, 0 when there is none.
"""
import os
import re
import sys

ROOT_MAX_LINES = 200
LINE_MAX = 200
AREA_LINES = (20, 60)
REACHABLE = ('docs/adding-a-class.md', 'docs/adding-an-export.md')
NOT_AREAS = {'build', 'docs'}
HELP_SOURCE = 'frontend/command/sheetmill_help.cpp'  # its rows: {"/NAME", form, line}
SWITCHES_PAGE = 'docs/converter.md'  # build output, and the pages the READMEs link to

# [text](target) outside code spans; images too. A target with a scheme is not a file.
LINK = re.compile(r'!?\[[^\]]*\]\(([^)\s]+)(?:\s+"[^"]*")?\)')
CODE_SPAN = re.compile(r'`[^`]*`')


def links_of(path):
    """The relative link targets of a Markdown file, outside fenced blocks and code spans."""
    out = []
    fenced = False
    with open(path, encoding='utf-8') as f:
        for line in f:
            if line.lstrip().startswith('```'):
                fenced = not fenced
                continue
            if fenced:
                continue
            for target in LINK.findall(CODE_SPAN.sub('', line)):
                if re.match(r'^[a-zA-Z][a-zA-Z0-9+.-]*:', target) or target.startswith('#'):
                    continue
                out.append(target.split('#', 1)[0])
    return out


def resolve(root, page, target):
    return os.path.normpath(os.path.join(os.path.dirname(page), target))


def markdown_pages(root):
    pages = ['README.md']
    docs = os.path.join(root, 'docs')
    if os.path.isdir(docs):
        pages += sorted('docs/' + n for n in os.listdir(docs) if n.endswith('.md'))
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        dirnames[:] = sorted(d for d in dirnames if not d.startswith('.') and
                             not (rel == '.' and d in NOT_AREAS))
        if rel != '.' and 'README.md' in filenames:
            pages.append(os.path.join(rel, 'README.md'))
    return pages


def library_folders(links_path):
    """(folder, target) for the first folder of each target: the library's own (a further path is a
    part it adds)."""
    folders = []
    target = None
    with open(links_path, encoding='utf-8') as f:
        for line in f:
            kind, _, value = line.rstrip('\n').partition(' ')
            if kind == 'target':
                target = value
            elif kind == 'path' and target:
                folders.append((value, target))
                target = None
    return folders


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    faults = []

    readme = os.path.join(root, 'README.md')
    with open(readme, encoding='utf-8') as f:
        lines = f.read().split('\n')
    if lines and lines[-1] == '':
        lines.pop()
    if len(lines) >= ROOT_MAX_LINES:
        faults.append(f'README.md: {len(lines)} lines (fewer than {ROOT_MAX_LINES} wanted)')
    for number, line in enumerate(lines, 1):
        if len(line) > LINE_MAX:
            faults.append(f'README.md:{number}: {len(line)} characters (at most {LINE_MAX})')

    graph = {}
    for page in markdown_pages(root):
        targets = []
        for target in links_of(os.path.join(root, page)):
            rel = resolve(root, page, target)
            if not os.path.exists(os.path.join(root, rel)):
                faults.append(f'{page}: link "{target}" names no file')
            targets.append(rel)
        graph[page] = targets

    # Two clicks: the root README, a page it links, a page that one links.
    near = {'README.md'}
    for _ in range(2):
        near |= {t for p in list(near) for t in graph.get(p, [])}
    for page in REACHABLE:
        if page not in near:
            faults.append(f'{page}: not reached from README.md in two links')

    folders = sorted(d for d in os.listdir(root) if os.path.isdir(os.path.join(root, d))
                     and not d.startswith('.') and d not in NOT_AREAS)
    named = {}  # library folder: the target its README must name
    if len(argv) > 2:
        for folder, target in library_folders(argv[2]):
            if os.path.isdir(os.path.join(root, folder)):
                folders.append(folder)
                named[folder] = target
    for folder in sorted(set(folders)):
        path = os.path.join(root, folder, 'README.md')
        if not os.path.isfile(path):
            faults.append(f'{folder}/: no README.md')
            continue
        with open(path, encoding='utf-8') as f:
            text = f.read()
        count = len(text.rstrip('\n').split('\n'))
        if folder in named and f'`{named[folder]}`' not in text:
            faults.append(f'{folder}/README.md: does not name its library `{named[folder]}`')
        if not AREA_LINES[0] <= count <= AREA_LINES[1]:
            faults.append(f'{folder}/README.md: {count} lines ({AREA_LINES[0]} to {AREA_LINES[1]} wanted)')

    # The converter's page names every switch its --help lists.
    help_rows = os.path.join(root, HELP_SOURCE)
    switches_page = os.path.join(root, SWITCHES_PAGE)
    if os.path.isfile(help_rows) and os.path.isfile(switches_page):
        with open(help_rows, encoding='utf-8') as f:
            names = re.findall(r'\{"(/[A-Z0-9_]+)",', f.read())
        with open(switches_page, encoding='utf-8') as f:
            page = f.read()
        for name in names:
            if not re.search('`' + re.escape(name) + r'[`=\[ ]', page):
                faults.append(f'{SWITCHES_PAGE}: the switch {name} of {HELP_SOURCE} is not named')

    # A section a page points to exists.
    headings = set()
    pages = list(markdown_pages(root))
    for page in pages:
        with open(os.path.join(root, page), encoding='utf-8') as f:
            for line in f:
                if line.startswith('#'):
                    headings.add(line.lstrip('#').strip())
    for page in pages:
        with open(os.path.join(root, page), encoding='utf-8') as f:
            text = f.read()
        for name in re.findall(r'under "([^"]+)"', text):
            if name not in headings:
                faults.append(f'{page}: points to the section "{name}", which no page has')

    # The class recipe's model row and stop line, as the tree holds them.
    recipe = os.path.join(root, 'docs/adding-a-class.md')
    rows = os.path.join(root, 'database/classes/DbClasses.def')
    stop = os.path.join(root, 'database/module/DbModuleUninit.def')
    if os.path.isfile(recipe) and os.path.isfile(rows) and os.path.isfile(stop):
        with open(recipe, encoding='utf-8') as f:
            page = f.read()
        with open(rows, encoding='utf-8') as f:
            mapped = set(re.findall(r'^ODDB_MAP_CLASS\(\s*\d+\s*,\s*(\w+)', f.read(), re.M))
        with open(stop, encoding='utf-8') as f:
            unregistered = set(re.findall(r'^ODDB_UNREGISTER\((\w+)\)', f.read(), re.M))
        for cls in sorted(set(re.findall(r'ODDB_MAP_CLASS\(\s*\d+\s*,\s*(\w+)', page))):
            if cls not in mapped:
                faults.append(f'docs/adding-a-class.md: {cls} has no ODDB_MAP_CLASS row')
            if cls in unregistered:
                faults.append(f'DbModuleUninit.def: the class-map class {cls} is unregistered by name')
            if 'ODDB_DEFINE_MAP_CLASS(' + cls not in page:
                faults.append(f'docs/adding-a-class.md: the class-map class {cls} is not defined by ODDB_DEFINE_MAP_CLASS')
            for told in re.findall(r'`ODDB_UNREGISTER\((\w+)\)`', page):
                if told == cls and 'would unregister it twice' not in page:
                    faults.append(f'docs/adding-a-class.md: tells to unregister the class-map class {cls} by name')

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
