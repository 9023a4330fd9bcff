// Master data: goods, warehouses, partners, employees and their windows.
