# Libraries the platform backends link, one block per service.
