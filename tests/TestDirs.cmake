corvale_add_tests(platform LINKS corvale_platform)

corvale_add_tests(model LINKS corvale_model)
corvale_add_tests(storage LINKS corvale_storage)
corvale_add_tests(import LINKS corvale_model)
corvale_add_tests(entry_logic LINKS corvale_entry)
corvale_add_tests(menus GUI LINKS corvale_platform_widgets)
corvale_add_tests(printing GUI LINKS corvale_printing corvale_platform_print_qt)
corvale_add_tests(dialogs GUI LINKS corvale_dialogs)
