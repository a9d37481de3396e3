# The two commands: `make run` and `make test`. Both check the packages in packages.list
# (installing them when run as root, otherwise printing the command to run), configure
# build/, build everything in parallel (demo data included) and then run. `make package` does
# the same and then writes the Debian package.
JOBS ?= $(shell nproc)

define SETUP
	@./tools/check-packages.sh
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build -j$(JOBS)
endef

.PHONY: run test package

run:
	$(SETUP)
	./build/brindlewick

test:
	$(SETUP)
	cd build && ctest --output-on-failure -j$(JOBS)

# build/brindlewick_<version>_amd64.deb, what `cmake --install` installs, under /usr.
package:
	$(SETUP)
	cmake --build build --target package
