corvale_add_tests(platform LINKS corvale_platform)

