# The two commands: `make run` and `make test`. Both check the packages in packages.list
# (installing them when run as root, otherwise printing the command to run), configure
# build/, build everything in parallel (demo data included) and then run.
JOBS ?= $(shell nproc)

define SETUP
	@./tools/check-packages.sh
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build -j$(JOBS)
endef

.PHONY: run test

run:
	$(SETUP)
	./build/brindlewick

test:
	$(SETUP)
	cd build && ctest --output-on-failure -j$(JOBS)
