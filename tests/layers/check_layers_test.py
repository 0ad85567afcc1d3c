#!/usr/bin/env python3
"""scripts/check-layers on small trees of its own: a tree that keeps its layers passes, and each
way of breaking them (an include of a library above, of a library not named, a circle, a table
that disagrees with the build, a folder's include of a folder above it in one library) is told."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers")

README = """\
# A tree

## Layout

### Libraries and their order

| | library | folders | uses |
|---|---|---|---|
| 1 | `korvu_base` | `base` | |
| 2 | `korvu_meio` | `meio/a` < `meio/b` | `korvu_base` |
| 3 | `korvu_topo` | `topo` | `korvu_meio`, `korvu_base` |

## Next
"""


class Tree:
    """A source folder with a README, sources and what the build would record of each library."""

    def __init__(self, root):
        self.root = root
        self.src = os.path.join(root, "src")
        self.build = os.path.join(root, "build")
        os.makedirs(os.path.join(self.build, "layers"))
        self.write("README.md", README)
        self.write("base/Base.h", "#pragma once\n")
        self.write("base/Base.cpp", '#include "base/Base.h"\n')
        self.write("meio/a/A.h", "#pragma once\n")
        self.write("meio/a/A.cpp", '#include "meio/a/A.h"\n#include "base/Base.h"\n')
        self.write("meio/b/B.h", "#pragma once\n")
        self.write("meio/b/B.cpp", '#include "meio/b/B.h"\n#include "meio/a/A.h"\n')
        self.write("topo/Topo.cpp", '#include "meio/b/B.h"\n#include "base/Base.h"\n')
        self.library("korvu_base", "base", ["Base.cpp"], [])
        self.library("korvu_meio", "meio", ["a/A.cpp", "b/B.cpp"], ["korvu_base"])
        self.library("korvu_topo", "topo", ["Topo.cpp"], ["korvu_meio", "korvu_base", "Qt6::Core"])

    def write(self, path, text):
        full = os.path.join(self.src, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as fh:
            fh.write(text)

    def library(self, name, folder, sources, deps):
        with open(os.path.join(self.build, "layers", name + ".txt"), "w", encoding="utf-8") as fh:
            fh.write(f"dir {os.path.join(self.src, folder)}\nsources {';'.join(sources)}\ndeps {';'.join(deps)}\n")

    def run(self):
        r = subprocess.run([sys.executable, SCRIPT, self.build, "--source", self.src], capture_output=True, text=True)
        return r.returncode, r.stdout


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.tree = Tree(self.dir.name)

    def tearDown(self):
        self.dir.cleanup()

    def assertTold(self, text):
        code, out = self.tree.run()
        self.assertEqual(code, 1, out)
        self.assertIn(text, out)

    def test_a_tree_that_keeps_its_layers_passes(self):
        code, out = self.tree.run()
        self.assertEqual((code, out), (0, ""))

    def test_an_include_of_a_library_above(self):
        self.tree.write("base/Base.cpp", '#include "base/Base.h"\n#include "meio/a/A.h"\n')
        self.assertTold("base/Base.cpp:2: includes meio/a/A.h, of korvu_meio, a library above korvu_base")

    def test_an_include_of_a_library_not_named(self):
        self.tree.library("korvu_topo", "topo", ["Topo.cpp"], ["korvu_meio"])
        self.tree.write("README.md", README.replace("`korvu_meio`, `korvu_base` |", "`korvu_meio` |"))
        self.assertTold("topo/Topo.cpp:2: includes base/Base.h, of korvu_base, which korvu_topo does not name among its libraries")

    def test_a_header_only_file_belongs_to_its_folder(self):
        self.tree.write("meio/b/Interface.h", '#pragma once\n#include "topo/Topo.h"\n')
        self.tree.write("topo/Topo.h", "#pragma once\n")
        self.assertTold("meio/b/Interface.h:2: includes topo/Topo.h, of korvu_topo, a library above korvu_meio")

    def test_a_circle_between_libraries(self):
        self.tree.library("korvu_base", "base", ["Base.cpp"], ["korvu_topo"])
        self.assertTold("korvu_base: its libraries lead back to it (a circle)")

    def test_a_table_that_disagrees_with_the_build(self):
        self.tree.write("README.md", README.replace("| 2 | `korvu_meio` | `meio/a` < `meio/b` | `korvu_base` |",
                                                   "| 2 | `korvu_meio` | `meio/a` < `meio/b` | `korvu_topo` |"))
        code, out = self.tree.run()
        self.assertEqual(code, 1, out)
        self.assertIn("README.md: korvu_meio uses korvu_topo, which the table does not list below it", out)
        self.assertIn("README.md: korvu_meio uses korvu_topo in the table, korvu_base in its CMakeLists", out)

    def test_a_library_the_table_does_not_list(self):
        self.tree.write("extra/Extra.cpp", "\n")
        self.tree.library("korvu_extra", "extra", ["Extra.cpp"], [])
        self.assertTold("README.md: korvu_extra is not in the layer table")

    def test_a_folder_includes_one_its_library_puts_above_it(self):
        self.tree.write("meio/a/A.cpp", '#include "meio/a/A.h"\n#include "meio/b/B.h"\n')
        self.assertTold("meio/a/A.cpp:2: includes meio/b/B.h, of meio/b, which korvu_meio puts above meio/a")


if __name__ == "__main__":
    unittest.main()
