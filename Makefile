# The two commands: `make run` and `make test`. Both install what is missing, configure
# build/, build everything in parallel (demo data included) and then run.
JOBS := $(shell nproc)

.PHONY: run test

run:
	@./tools/check-packages.sh
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build -j$(JOBS)
	./build/brindlewick

test:
	@./tools/check-packages.sh
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build -j$(JOBS)
	cd build && ctest --output-on-failure -j$(JOBS)
